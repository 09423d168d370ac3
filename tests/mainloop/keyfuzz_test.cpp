// A long run of random keys (a fixed seed) through the whole editing loop on
// several screen divisions: whatever is typed where, the editor keeps going,
// the cursor stays on the screen and the files stay sound. The sanitizer
// build runs it too, so a write outside a buffer shows there.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "command/dispatcher.h"
#include "devices/keycodes.h"
#include "devices/pckeys.h"
#include "mainloop/editloop.h"
#include "screenfixture.h"
#include "store/fileblock.h"
#include "store/linestore.h"

namespace ostrel {
namespace {

// A type of its own, so that the planned end is not confused with an error: any other exception
// leaves the test body and fails the test.
struct Finished {};

// Characters that make only harmless commands when they reach a command
// line: line numbers, relative moves, string targets, comments, "=" and "?".
constexpr std::string_view kTyped = " 0123456789/:+-*=?.";

// Supplies the random keys and inspects the editor at the same time: each poll first checks the
// state left by what went before, then gives the next key. It keeps references to the editor and
// the terminal, which must outlive it.
class FuzzKeyboard : public KeyboardPort {
 public:
  FuzzKeyboard(Editor& editor, MemoryDisplay& port, uint32_t seed, int count)
      : editor_(editor), port_(port), random_(seed), left_(count) {
    // Gives a function without a ready-made keystroke here a scan code of its own, counting up
    // from 170. The table holds bytes, so the code is stored less 256: 376 becomes 120.
    auto bind = [&](int code) {
      const auto scan = static_cast<uint8_t>(nextscan_++);
      editor.devices.keys.scantochar[scan] = 0;
      editor.devices.keys.scantofunction[scan] = static_cast<uint8_t>(code - 256);
      return KeyStroke{0, scan};
    };
    keys_ = {pc::kUp,        pc::kDown,      pc::kLeft,       pc::kRight,        pc::kHome,
             pc::kEnd,       pc::kTab,       pc::kBacktab,    pc::kBackspace,    pc::kInsert,
             pc::kDelete,    pc::kCtrlLeft,  pc::kCtrlRight,  pc::kCtrlEnd,      pc::kCtrlEnter,
             pc::kCtrlHome,  pc::kCtrlPageUp, pc::kCtrlPageDown, pc::ctrl('e'),   pc::alt('l'),
             {0, 76},        pc::kUnknown,   pc::kEnter,      pc::kPageUp,       pc::kPageDown,
             pc::f(5),       pc::f(6),       pc::f(7),        pc::f(8),          pc::f(9),
             pc::f(10),      pc::shiftf(1),  pc::ctrl('c'),   bind(key::kXtab),  bind(key::kXbacktab),
             bind(key::kDesbksp), bind(key::kLeftmost), bind(key::kXtabcmd), bind(376)};
  }

  std::optional<KeyStroke> poll(int) override {
    // Checked before the count is tested, so that the effect of the last key is looked at too.
    check();
    if (left_-- <= 0) throw Finished{};
    // Of 100 picks, 0 and 1 resize the terminal, 2 to 44 type a character and 45 to 99 press a key
    // from the list.
    const uint32_t pick = random_() % 100;
    if (pick < 2) {
      resize();
      // No key comes with a resize, so the loop meets the new size while it is waiting.
      return std::nullopt;
    }
    if (pick < 45) return pc::typed(static_cast<uint8_t>(kTyped[random_() % kTyped.size()]));
    return keys_[random_() % keys_.size()];
  }
  ShiftState shiftstate() const override { return {}; }

  // Collected rather than asserted, because the checks run deep inside the loop; the test reports
  // them once it has ended.
  std::vector<std::string> faults;
  int polls = 0;

 private:
  void resize() {
    // 25 x 80 stands here twice and so comes up twice as often as each other size.
    static constexpr int kSizes[][2] = {{25, 80}, {30, 100}, {12, 40}, {3, 10}, {60, 200}, {6, 20}, {25, 80}};
    const auto& size = kSizes[random_() % std::size(kSizes)];
    port_.resizeto(size[0], size[1]);
  }

  void check() {
    ++polls;
    for (const FileBlock* file = editor_.ringhead.get(); file != nullptr; file = file->nextfile.get()) {
      const std::string broken = checkfile(*file);
      if (!broken.empty()) faults.push_back("line store: " + broken);
    }
    const DisplayRecord* d = editor_.devices.display.get();
    // Without a display record there is no screen to check; the files have been checked by then.
    if (d == nullptr) return;
    if (!d->inside(d->cursorrow, d->cursorcolumn)) faults.push_back("the cursor left the screen");
    if (d->cells.size() != static_cast<std::size_t>(d->rows() * d->columns)) faults.push_back("buffer size");
    for (const auto& screen : editor_.screens) {
      // Both edges are the last row and column used, counted from 0: on 25 x 80 they may be 24 and
      // 79 at most.
      if (screen->bottomrow > d->lastrow || screen->rightcolumn >= d->columns) faults.push_back("screen off the display");
    }
  }

  Editor& editor_;
  MemoryDisplay& port_;
  std::mt19937 random_;
  int left_;
  int nextscan_ = 170;
  std::vector<KeyStroke> keys_;
};

std::vector<std::string> somelines() {
  std::vector<std::string> lines;
  for (int i = 1; i <= 80; ++i) {
    std::string text = "line " + std::to_string(i);
    if (i % 7 == 0) text += " " + std::string(static_cast<std::size_t>(150 + i), 'x');  // continues over rows
    if (i % 11 == 0) text.clear();
    lines.push_back(text);
  }
  return lines;
}

TEST(KeyFuzz, RandomKeysKeepTheEditorRunningAndTheScreenConsistent) {
  struct Case {
    const char* name;
    std::vector<std::string> setup;
    uint32_t seed;
  };
  // The seed also identifies the case: 7 switches input mode on below, so renumbering the cases
  // would lose that setup.
  const Case cases[] = {
      {"one screen", {}, 1},
      {"two screens", {"SET SCREEN 2"}, 2},
      {"three side by side", {"SET SCREEN 3 V"}, 3},
      {"a place outside every screen", {"SET SCREEN SIZE 10 8"}, 4},
      {"prefix on the right, command line at the bottom",
       {"SET PREFIX ON RIGHT", "SET CMDLINE BOTTOM", "SET SCALE ON", "SET TABLINE ON"}, 5},
      {"no labels, no prefix", {"SET DSPF OFF", "SET PREFIX OFF", "SET VERIFY 5 60"}, 6},
      {"insert typing in input mode", {}, 7},
      {"power typing pages, resized as they are typed", {"SET ZONE 3 40", "SET PF 11 POWERINP", "POWERINP"}, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::ScreenFixture f(somelines());
    for (std::string command : c.setup) {
      docommand(f.editor, f.current, command, Origin::PlainMacro);
    }
    if (c.seed == 7) f.file().inputmode = true;
    // Drops what the setup commands posted, so the keys start with no messages waiting.
    f.editor.messages.queue.clear();
    FuzzKeyboard keyboard(f.editor, f.port, c.seed, 20000);
    f.editor.devices.keyboard = &keyboard;
    try {
      editloop(f.editor, f.current);
    } catch (const Finished&) {
    }
    for (const std::string& fault : keyboard.faults) ADD_FAILURE() << fault;
    // Guards against a run that ends early and so proves little: a full one makes 20001 polls, the
    // last of which throws.
    EXPECT_GT(keyboard.polls, 10000);
    // The loop returns by itself when the ring is empty, so a file must still be there after the
    // random keys.
    ASSERT_NE(f.editor.ringhead, nullptr);
  }
}

}  // namespace
}  // namespace ostrel
