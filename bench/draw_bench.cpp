// Drawing a full editing screen of 60 rows by 200 columns into the memory
// display: a file of long lines, so that most rows are continuation rows, with
// the scale and tab lines on. A 60 Hz frame is 16.7 ms; one drawing pass
// should cost less than a twentieth of it (0.83 ms).
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>

#include "devices/memorydisplay.h"
#include "devices/screenbuffer.h"
#include "screen/draw.h"
#include "screen/layout.h"
#include "screen/screenlist.h"
#include "core/editor.h"
#include "store/filering.h"
#include "store/linestore.h"
#include "store/fileblock.h"

namespace {

using namespace ostrel;

constexpr int kRows = 60;
constexpr int kColumns = 200;

struct Setup {
  Editor editor;
  MemoryDisplay port{kRows, kColumns};
  FileBlock* current = nullptr;

  explicit Setup(int shortevery) {
    editor.devices.display = std::make_unique<DisplayRecord>();
    editor.devices.display->resize(kRows, kColumns);
    editor.devices.port = &port;
    editor.settings.consolemode = false;
    newfileblock(editor, current);
    FileBlock& file = *current;
    file.name = "long-lines.txt";
    std::mt19937 random(7);
    LineRecord* last = file.topoffile;
    for (int i = 0; i < 2000; ++i) {
      const std::size_t length = (shortevery > 0 && i % shortevery == 0) ? 40 : 300 + random() % 211;
      std::string text(length, ' ');
      for (char& c : text) c = static_cast<char>('a' + random() % 26);
      last = addline(file, last, text);
    }
    file.currentline = file.topoffile;
    for (int i = 0; i < 1000; ++i) file.currentline = file.currentline->next;
    firstscreen(editor, file);
    LogicalScreen& screen = *editor.screens.front();
    screen.view.scaleon = true;
    screen.view.tablineon = true;
  }

  void pass() {
    CursorChoice cursor;
    for (auto& screen : editor.screens) {
      setcolumns(*screen);
      setlayout(*screen);
      drawscreen(*screen, cursor);
    }
    benchmark::DoNotOptimize(editor.devices.display->cells.data());
  }
};

void BM_DrawFullScreenLongLines(benchmark::State& state) {
  Setup setup(0);
  for (auto _ : state) setup.pass();
}
BENCHMARK(BM_DrawFullScreenLongLines)->Unit(benchmark::kMicrosecond);

void BM_DrawFullScreenMixedLines(benchmark::State& state) {
  Setup setup(3);
  for (auto _ : state) setup.pass();
}
BENCHMARK(BM_DrawFullScreenMixedLines)->Unit(benchmark::kMicrosecond);

void BM_DrawTwoScreensSideBySide(benchmark::State& state) {
  Setup setup(3);
  int position = 0;
  Message message;
  setscreen(setup.editor, "2 V", position, setup.current, message);
  for (auto _ : state) setup.pass();
}
BENCHMARK(BM_DrawTwoScreensSideBySide)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
