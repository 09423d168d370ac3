// One turn of the editing loop on a 60 x 200 screen: every screen drawn,
// the buffer shown, one key (Enter), the typed rows taken back, an empty
// command line run. The current line is in the middle of the file; the time
// must not grow with the file's size (compare the 1,000-line and the
// 1,000,000-line runs).
#include <benchmark/benchmark.h>

#include <optional>
#include <string>

#include "devices/keyboardport.h"
#include "devices/memorydisplay.h"
#include "devices/pckeys.h"
#include "devices/screenbuffer.h"
#include "mainloop/editloop.h"
#include "screen/screenlist.h"
#include "core/editor.h"
#include "store/filering.h"
#include "store/linestore.h"
#include "store/fileblock.h"

namespace {

using namespace ostrel;

// Enter, whenever a key is asked for.
class EnterKeyboard : public KeyboardPort {
 public:
  std::optional<KeyStroke> poll(int) override { return pc::kEnter; }
  ShiftState shiftstate() const override { return {}; }
};

struct Session {
  Editor editor;
  MemoryDisplay port{60, 200};
  EnterKeyboard keyboard;
  FileBlock* current = nullptr;

  explicit Session(int lines) {
    editor.devices.port = &port;
    editor.devices.keyboard = &keyboard;
    editor.devices.display = std::make_unique<DisplayRecord>();
    editor.devices.display->resize(60, 200);
    editor.attributes.setfor(true);
    editor.settings.consolemode = false;
    newfileblock(editor, current);
    current->name = "large.txt";
    LineRecord* last = current->topoffile;
    LineRecord* middle = nullptr;
    for (int i = 0; i < lines; ++i) {
      std::string text = "line " + std::to_string(i) + std::string(static_cast<std::size_t>(40 + i % 150), '.');
      last = addline(*current, last, text);
      if (i == lines / 2) middle = last;
    }
    current->currentline = middle;
    firstscreen(editor, *current);
    editor.messages.queue.clear();
  }
};

void BM_Turn(benchmark::State& state) {
  Session session(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    editturn(session.editor, session.current);
  }
  state.SetLabel(std::to_string(state.range(0)) + " lines");
}
BENCHMARK(BM_Turn)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
