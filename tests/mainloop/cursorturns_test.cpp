// Where the cursor goes after a turn in which CURSOR, SOS or SI ran from a
// PF key, through the whole editing loop.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "devices/pckeys.h"
#include "screen/cursorclaims.h"
#include "screen/logicalscreen.h"
#include "mainloop/editloop.h"
#include "screen/screenlist.h"
#include "screenfixture.h"
#include "store/keydefinitions.h"
#include "store/linerecord.h"
#include "testfiles.h"

namespace ostrel {
namespace {

using testing::lineat;
using testing::linesof;

// The 25 x 80 screen on the lines "one" to "five" (Top-of-File on row 11,
// "one" on row 12, the text from column 6); the cursor starts on the command
// line at column 4. F2 runs the command a test gives it.
class CursorTurns : public ::testing::Test {
 protected:
  CursorTurns() {
    f.keyboard.emptylimit = 50;
    f.editor.messages.onpost = [this](bool error, std::string_view text) {
      if (error) posted.emplace_back(text);
    };
  }

  void pf2(const std::string& command) { ASSERT_EQ(storedef(f.file(), 1, command), 0); }
  void keys(const std::vector<KeyStroke>& strokes) {
    for (const KeyStroke& k : strokes) f.keyboard.push(k);
  }
  void repeat(KeyStroke key, int count) {
    for (int i = 0; i < count; ++i) f.keyboard.push(key);
  }
  void type(const std::string& text) {
    for (char c : text) f.keyboard.push(pc::typed(static_cast<uint8_t>(c)));
  }
  // Runs turns until the keys are used up; the loop then waits in the next turn.
  void run() { EXPECT_THROW(editloop(f.editor, f.current), std::runtime_error); }
  std::pair<int, int> cursor() const { return {f.editor.devices.display->cursorrow, f.editor.devices.display->cursorcolumn}; }
  // The error messages posted so far, and the list emptied.
  std::vector<std::string> errors() { return std::exchange(posted, {}); }

  testing::ScreenFixture f;
  std::vector<std::string> posted;
};

TEST_F(CursorTurns, CursorHomeTwiceGoesToTheCommandLineAndBack) {
  pf2("CURSOR HOME");
  repeat(pc::kDown, 13);  // the line "three", in its prefix area
  repeat(pc::kRight, 3);  // its second character
  keys({pc::f(2)});
  run();
  EXPECT_EQ(cursor(), std::make_pair(1, 4));
  // Where the cursor stood when F2 was pressed.
  EXPECT_EQ(savedcursorline(f.file()), lineat(f.file(), 3));
  EXPECT_EQ(f.file().savedcursor.row, 14);
  EXPECT_EQ(f.file().savedcursor.column, 7);
  EXPECT_EQ(f.file().savedcursorcolumn, 2);

  keys({pc::f(2)});
  run();
  EXPECT_EQ(cursor(), std::make_pair(14, 7));
  EXPECT_EQ(savedcursorline(f.file()), nullptr) << "the key was pressed on the command line";
  EXPECT_EQ(homeline(f.file()), lineat(f.file(), 3));

  keys({pc::f(2)});
  run();
  EXPECT_EQ(cursor(), std::make_pair(1, 4));
}

TEST_F(CursorTurns, CursorFileFromAKeyWhenTheLineIsShownAndWhenNot) {
  pf2("CURSOR FILE 3 5");
  keys({pc::f(2)});
  run();
  EXPECT_EQ(cursor(), std::make_pair(14, 10));

  testing::ScreenFixture tall([] {
    std::vector<std::string> lines;
    for (int i = 1; i <= 40; ++i) lines.push_back("l" + std::to_string(i));
    return lines;
  }());
  tall.keyboard.emptylimit = 50;
  ASSERT_EQ(storedef(tall.file(), 1, "CURSOR FILE 30 2"), 0);
  tall.keyboard.push(pc::f(2));
  EXPECT_THROW(editloop(tall.editor, tall.current), std::runtime_error);
  // Line 30 is not drawn: the cursor stays on the command line.
  EXPECT_EQ(tall.editor.devices.display->cursorrow, 1);
  EXPECT_EQ(tall.editor.devices.display->cursorcolumn, 4);
}

TEST_F(CursorTurns, CursorCmdlineAndScreenFromAKey) {
  pf2("CURSOR CMDLINE 4");
  keys({pc::f(2)});
  run();
  EXPECT_EQ(cursor(), std::make_pair(1, 7));
  pf2("CURSOR SCREEN 20 30");
  keys({pc::f(2)});
  run();
  EXPECT_EQ(cursor(), std::make_pair(19, 29));
}

TEST_F(CursorTurns, SosTabcmdGoesRoundTheScreensCommandLines) {
  testing::addfile(f.editor, f.current, {"second"}, "b.txt");
  testing::addfile(f.editor, f.current, {"third"}, "c.txt");
  f.current = f.editor.ringhead.get();
  int position = 0;
  Message message;
  ASSERT_EQ(setscreen(f.editor, "3", position, f.current, message), 0);  // command rows 1, 10, 18
  for (FileBlock* file = f.editor.ringhead.get(); file != nullptr; file = file->nextfile.get()) {
    ASSERT_EQ(storedef(*file, 1, "SOS TABCMDF"), 0);
    ASSERT_EQ(storedef(*file, 2, "SOS TABCMDB"), 0);
    ASSERT_EQ(storedef(*file, 3, "SOS TABCMD"), 0);
    ASSERT_EQ(storedef(*file, 4, "SOS TABCMDF 71"), 0);
  }
  const std::pair<int, int> rows[] = {{10, 4}, {18, 4}, {1, 4}};
  for (const auto& row : rows) {
    keys({pc::f(2)});
    run();
    EXPECT_EQ(cursor(), row);
  }
  keys({pc::f(3)});
  run();
  EXPECT_EQ(cursor(), std::make_pair(18, 4));
  EXPECT_EQ(f.current->name, "c.txt") << "the file of the screen reached is current";
  keys({pc::f(4)});
  run();
  EXPECT_EQ(cursor(), std::make_pair(18, 4));
  keys({pc::f(5)});
  run();
  EXPECT_EQ(cursor(), std::make_pair(18, 4));
  EXPECT_EQ(errors(), (std::vector<std::string>{"Tab count out of limits"}));
}

TEST_F(CursorTurns, SosLineaddAndSIPutTheCursorOnTheNewLine) {
  pf2("SOS LINEADD");
  repeat(pc::kDown, 12);  // "two"
  keys({pc::f(2)});
  run();
  EXPECT_EQ(linesof(f.file()), (std::vector<std::string>{"one", "two", " ", "three", "four", "five"}));
  EXPECT_EQ(cursor(), std::make_pair(14, 6));

  f.keyboard = ScriptedKeyboard();
  f.keyboard.emptylimit = 50;
  pf2("SI");
  type("   x");  // line 3 becomes "   x"
  keys({pc::f(2)});
  run();
  EXPECT_EQ(linesof(f.file()), (std::vector<std::string>{"one", "two", "   x", " ", "three", "four", "five"}));
  EXPECT_EQ(cursor(), std::make_pair(15, 9));
  EXPECT_TRUE(errors().empty());
}

TEST_F(CursorTurns, CommandsThatNeedALineUnderTheCursorRefuseOnTheCommandLine) {
  pf2("SOS LINEADD");
  keys({pc::f(2)});
  run();
  EXPECT_EQ(errors(), (std::vector<std::string>{"Cursor not in file area."}));
  pf2("SI");
  keys({pc::f(2)});
  run();
  EXPECT_EQ(errors(), (std::vector<std::string>{"Cursor not in a valid field"}));
  EXPECT_EQ(linesof(f.file()).size(), 5u);
}

}  // namespace
}  // namespace ostrel
