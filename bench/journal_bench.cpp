// What the recovery journal costs a keystroke: turns of the editing loop on a 60 x 200
// screen, each moving the cursor onto a line of the file, typing one character over it and
// pressing Enter (every screen drawn, the typed row taken back, one line changed), with the
// journal off and on in turn. Prints the median time of a turn for each side and the median
// of the block-by-block ratios. bench/journal.sh runs it.
//   journal_bench SCRATCH_DIR [LINES]
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "core/editor.h"
#include "devices/keyboardport.h"
#include "devices/memorydisplay.h"
#include "devices/pckeys.h"
#include "devices/screenbuffer.h"
#include "files/recoveryjournal.h"
#include "mainloop/editloop.h"
#include "screen/screenlist.h"
#include "store/fileblock.h"
#include "store/filering.h"
#include "store/linestore.h"
#include "store/turnlog.h"

namespace {

using namespace ostrel;

// Home, down to a line of the file, one character, Enter: one turn, again and again.
class TypingKeyboard : public KeyboardPort {
 public:
  std::optional<KeyStroke> poll(int) override {
    // Top of File stands in the middle of the screen: 32 rows down is the third line.
    constexpr int kDowns = 32;
    const long step = next_++ % (kDowns + 3);
    if (step == 0) return pc::kHome;
    if (step <= kDowns) return pc::kDown;
    if (step == kDowns + 1) return KeyStroke{static_cast<uint8_t>('a' + (next_ / (kDowns + 3)) % 26), 0};
    return pc::kEnter;
  }
  ShiftState shiftstate() const override { return {}; }

 private:
  long next_ = 0;
};

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: journal_bench SCRATCH_DIR [LINES]\n");
    return 2;
  }
  const std::string scratch = argv[1];
  const int lines = argc > 2 ? std::atoi(argv[2]) : 1000;
  Editor editor;
  MemoryDisplay port{60, 200};
  TypingKeyboard keyboard;
  editor.devices.port = &port;
  editor.devices.keyboard = &keyboard;
  editor.devices.display = std::make_unique<DisplayRecord>();
  editor.devices.display->resize(60, 200);
  editor.attributes.setfor(true);
  editor.settings.consolemode = false;
  FileBlock* current = nullptr;
  newfileblock(editor, current);
  current->name = scratch + "/typed.txt";
  LineRecord* last = current->topoffile;
  for (int i = 0; i < lines; ++i) {
    std::string text = "line " + std::to_string(i) + " the quick brown fox jumps over the lazy dog";
    last = addline(*current, last, text);
  }
  current->currentline = current->topoffile;
  firstscreen(editor, *current);

  constexpr int kTurns = 300;
  constexpr int kBlocks = 15;
  auto block = [&](bool on) {
    editor.files.recoverdir = on ? scratch + "/recover" : std::string();
    if (on) {
      startrecovery(*current);
    } else {
      dropjournal(*current);
      current->turnlog.reset();
    }
    const int16_t before = current->changessincesave;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kTurns; ++i) editturn(editor, current);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (current->changessincesave == before) std::fprintf(stderr, "the turns changed nothing\n");
    editor.messages.queue.clear();
    return seconds / kTurns;
  };
  block(false);  // warm up
  block(true);
  std::vector<double> off, on, ratios;
  for (int i = 0; i < kBlocks; ++i) {
    off.push_back(block(false));
    on.push_back(block(true));
    ratios.push_back(on.back() / off.back());
  }
  const std::string journal = current->turnlog ? current->turnlog->path : std::string();
  std::printf("turn_off_us %.2f\nturn_on_us %.2f\nratio %.3f\n", median(off) * 1e6, median(on) * 1e6, median(ratios));
  dropjournal(*current);
  if (!journal.empty()) ::unlink(journal.c_str());
  return 0;
}
