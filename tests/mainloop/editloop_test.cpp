/*
 * Pushes scripted keys, lets the editing loop consume them and compares the rows last shown, the
 * file's lines, the command history and the cursor with what the keys should have done. A test
 * queues its keys first and then calls run(), which hands control to editloop until the keyboard
 * throws for want of keys or the ring is empty. The editor and its screen stay alive between
 * calls, so a test can queue more keys and run again from the state reached. Row numbers count
 * from 0: the command line is row 1, and the text of "one" begins at row 12, column 6.
 */
#include "mainloop/editloop.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "command/history.h"
#include "devices/pckeys.h"
#include "screen/functionkeys.h"
#include "screen/screenlist.h"
#include "screenfixture.h"
#include "store/fileblock.h"
#include "testfiles.h"
#include "store/linerecord.h"
#include "store/linenumbers.h"

namespace ostrel {
namespace {

using testing::linesof;

// An editor on the default 25 x 80 screen with the five lines "one" to
// "five" (Top-of-File on row 11, "one" on row 12), driven by keys through
// the whole editing loop. The cursor starts on the command line.
class EditLoop : public ::testing::Test {
 protected:
  // Makes the keyboard throw once the pushed keys are gone; the loop would otherwise wait for
  // ever.
  EditLoop() { f.keyboard.emptylimit = 50; }

  void keys(const std::vector<KeyStroke>& strokes) {
    for (const KeyStroke& k : strokes) f.keyboard.push(k);
  }
  // The cast keeps characters above 127 from turning negative where char is signed.
  void type(const std::string& text) {
    for (char c : text) f.keyboard.push(pc::typed(static_cast<uint8_t>(c)));
  }
  // Starting on the command line, row 1, down(11) reaches row 12, the line "one".
  void down(int count) {
    for (int i = 0; i < count; ++i) f.keyboard.push(pc::kDown);
  }
  // Runs the loop until the keys are used up (the loop then waits for ever)
  // or the ring is empty; true when it returned by itself.
  bool run() {
    // Only std::runtime_error counts as running out of keys; an exception of another type leaves
    // run() and fails the test. Without a normal return, result keeps its old value.
    try {
      result = editloop(f.editor, f.current);
      return true;
    } catch (const std::runtime_error&) {
      return false;  // out of keys, waiting in the next turn
    }
  }
  // The row as last shown.
  std::string shown(int row) const { return f.port.rowtext(row); }
  int currentnumber() { return static_cast<int>(linenumber(f.file(), f.file().currentline)); }
  // A failed ASSERT_EQ returns from this helper only: the test is marked as failed but goes on
  // with the undivided screen.
  void divide(std::string_view division) {
    int position = 0;
    Message message;
    ASSERT_EQ(setscreen(f.editor, division, position, f.current, message), 0);
  }

  testing::ScreenFixture f;
  int result = -1;
};

// Fills with blanks up to the width, and cuts longer text. Comparing whole rows this way also
// catches characters left over to the right of the expected text.
std::string padded(std::string text, std::size_t width = 80) {
  text.resize(width, ' ');
  return text;
}

TEST_F(EditLoop, TypingOverALineAndEnterChangeTheFile) {
  // Straight down from column 4 is still the prefix area; the Tab goes on to the text.
  down(11);
  keys({pc::kTab});
  type("ONE");
  keys({pc::kEnter});
  EXPECT_FALSE(run());
  EXPECT_EQ(linesof(f.file()), (std::vector<std::string>{"ONE", "two", "three", "four", "five"}));
  EXPECT_EQ(shown(0), padded(padded("test.txt", 27) + "Trunc=511 Size=5 Line=0 Alt=1"));
  EXPECT_EQ(shown(12), padded("00001 ONE"));
  // The cursor comes back to where it was typing.
  EXPECT_EQ(f.display().cursorrow, 12);
  // The text starts in column 6 and three characters were typed: 6 + 3 = 9.
  EXPECT_EQ(f.display().cursorcolumn, 9);
}

TEST_F(EditLoop, EnterRunsTheCommandLinesOfBothScreensTheUpperFirst) {
  divide("2");  // rows 0-12 and 13-24, both on the file
  type(":3");
  keys({pc::kCtrlPageDown});
  type(":5");
  keys({pc::kEnter});
  EXPECT_FALSE(run());
  EXPECT_EQ(lastcmd(f.file()), ":5");
  // The history is walked backwards: ":5" first and ":3" behind it shows that the upper screen's
  // command ran first.
  EXPECT_EQ(prevcmd(f.file()), ":5");
  EXPECT_EQ(prevcmd(f.file()), ":3");
  EXPECT_EQ(currentnumber(), 5);
  // Each screen keeps its own current line although both show the same file: 3 above, 5 below.
  EXPECT_EQ(shown(0).substr(27), padded("Trunc=511 Size=5 Line=3 Alt=0", 53));
  EXPECT_EQ(shown(13).substr(27), padded("Trunc=511 Size=5 Line=5 Alt=0", 53));
  EXPECT_EQ(shown(1), padded("===>"));
  EXPECT_EQ(shown(14), padded("===>"));
}

TEST_F(EditLoop, PF6DropsTheTypedCommandLineAndShowsTheRetrievedOne) {
  type(":2");
  keys({pc::kEnter});
  type("xyz");
  keys({pc::f(6)});
  EXPECT_FALSE(run());
  EXPECT_EQ(shown(1), padded("===>:2"));
  EXPECT_EQ(lastcmd(f.file()), ":2");
  // An empty queue shows that "xyz" was not tried as a command.
  EXPECT_TRUE(f.editor.messages.queue.empty());
}

TEST_F(EditLoop, APFKeyRunsBeforeTheTypedCommand) {
  // The index is one less than the PF key's number.
  storedef(f.file(), 10, ":2");  // PF11
  type(":4");
  keys({pc::shiftf(1)});
  EXPECT_FALSE(run());
  EXPECT_EQ(currentnumber(), 4);
  EXPECT_EQ(lastcmd(f.file()), ":4");  // a key's command is not kept
  EXPECT_EQ(prevcmd(f.file()), ":4");
}

TEST_F(EditLoop, TheKeysCommandLineTextShowsWhenNothingWasTyped) {
  storedef(f.file(), 10, "CMSG held");
  keys({pc::shiftf(1)});
  EXPECT_FALSE(run());
  EXPECT_EQ(shown(1), padded("===>held"));
}

TEST_F(EditLoop, TheEnterSetting) {
  struct Case {
    const char* name;
    EnterMode mode;
    const char* command;
    const char* typed;
    int line;
  };
  const Case cases[] = {
      {"IGNORE on an empty command line runs the ENTER command", EnterMode::Ignore, ":3", "", 3},
      {"IGNORE with a typed command runs only that", EnterMode::Ignore, ":3", ":2", 2},
      {"BEFORE runs first", EnterMode::Before, "+1", ":3", 3},
      {"AFTER runs last", EnterMode::After, "+1", ":3", 4},
      {"BEFORE on an empty line", EnterMode::Before, "+1", "", 1},
      {"AFTER on an empty line", EnterMode::After, "+1", "", 1},
      {"no ENTER command", EnterMode::Ignore, "", "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::ScreenFixture fresh;
    fresh.keyboard.emptylimit = 50;
    fresh.editor.settings.enter = c.mode;
    fresh.editor.settings.entercommand = c.command;
    for (char ch : std::string(c.typed)) fresh.keyboard.push(pc::typed(static_cast<uint8_t>(ch)));
    fresh.keyboard.push(pc::kEnter);
    EXPECT_THROW(editloop(fresh.editor, fresh.current), std::runtime_error);
    EXPECT_EQ(linenumber(fresh.file(), fresh.file().currentline), c.line);
  }
}

TEST_F(EditLoop, ClearDropsEverythingTypedInTheTurn) {
  type(":3");
  // Typing ":3" moved the cursor from column 4 to 6, so straight down it lands on the text of
  // "one" and needs no Tab.
  down(11);
  type("XXX");
  keys({pc::ctrl('c')});
  EXPECT_FALSE(run());
  EXPECT_EQ(linesof(f.file()), (std::vector<std::string>{"one", "two", "three", "four", "five"}));
  EXPECT_EQ(shown(1), padded("===>"));
  EXPECT_EQ(shown(12), padded("00001 one"));
  EXPECT_EQ(currentnumber(), 0);
  EXPECT_EQ(lastcmd(f.file()), "");
}

TEST_F(EditLoop, ALoneBlockEndStaysPendingInItsPrefixField) {
  down(11);
  // Four steps left from column 4 reach column 0, where the prefix field starts.
  keys({pc::kLeft, pc::kLeft, pc::kLeft, pc::kLeft});
  type("dd");
  keys({pc::kEnter});
  EXPECT_FALSE(run());
  EXPECT_EQ(shown(12), padded("DD    one"));
  EXPECT_EQ(linesof(f.file()).size(), 5u);
}

TEST_F(EditLoop, APrefixCommandRunsBeforeTheCommandLine) {
  // "d" (in the prefix area's last column) on "two" deletes it; the command
  // line's LOCATE then finds "three" already below "one".
  down(12);
  type("d");
  // Home takes the cursor back to the command line, so the command is typed after the prefix entry
  // yet runs after it for another reason: the loop's own order.
  keys({pc::kHome});
  type(":2");
  keys({pc::kEnter});
  EXPECT_FALSE(run());
  EXPECT_EQ(linesof(f.file()), (std::vector<std::string>{"one", "three", "four", "five"}));
  EXPECT_EQ(currentnumber(), 2);
  EXPECT_EQ(f.file().currentline->text(), "three");
}

TEST_F(EditLoop, EscapeQuitsWhateverTheKeysSayAndTheLoopEndsWithTheRing) {
  // If Escape ran this definition, the file would stay in the ring and run() would give false.
  storedef(f.file(), 2, "Top");
  keys({pc::kEscape});
  EXPECT_TRUE(run());
  EXPECT_EQ(result, 0);
  EXPECT_EQ(f.editor.ringhead, nullptr);
}

TEST_F(EditLoop, InputModeAddsTheTypedRowsAndEnterWithNothingTypedEndsIt) {
  f.file().inputmode = true;
  // The cursor starts on the first blank row below the current line.
  type("a");
  keys({pc::kCtrlEnter, pc::kCtrlEnter});
  type("b");
  keys({pc::kEnter});
  EXPECT_FALSE(run());
  // The row skipped between "a" and "b" becomes an empty line; the untouched rows below "b" add
  // nothing.
  EXPECT_EQ(linesof(f.file()), (std::vector<std::string>{"a", "", "b", "one", "two", "three", "four", "five"}));
  EXPECT_TRUE(f.file().inputmode);
  EXPECT_EQ(currentnumber(), 3);

  // The second run starts in the input mode the first one left, with nothing typed since.
  keys({pc::kEnter});
  EXPECT_FALSE(run());
  EXPECT_FALSE(f.file().inputmode);
  EXPECT_EQ(linesof(f.file()).size(), 8u);
}

TEST_F(EditLoop, TheCursorStaysOnTheScreenThatHadIt) {
  divide("2");
  keys({pc::kCtrlPageDown});
  type("CMSG x");
  keys({pc::kEnter});
  EXPECT_FALSE(run());
  EXPECT_EQ(shown(14), padded("===>x"));
  EXPECT_EQ(f.display().cursorrow, 14);
  // The column follows the typing, not the text now shown: 4 + 6 characters of "CMSG x" = 10.
  EXPECT_EQ(f.display().cursorcolumn, 10);
  for (auto& screen : f.editor.screens) EXPECT_EQ(screen->file->rememberedcursor.row, 14);
}

TEST_F(EditLoop, AResizeWhileWaitingDrawsTheNewScreenAtOnceAndLosesNoKey) {
  f.port.resizeto(30, 100);
  type("/three/");
  keys({pc::kEnter});
  EXPECT_FALSE(run());
  EXPECT_EQ(f.port.showncolumns, 100);
  EXPECT_EQ(shown(0), padded(padded("test.txt", 27) + "Trunc=511 Size=5 Line=3 Alt=0", 100));
  // With 30 rows the current line is drawn on row 14 instead of row 11.
  EXPECT_EQ(shown(14), padded("00003 three", 100));
  EXPECT_EQ(shown(29).substr(0, 9), "F6 = ?   ");
}

TEST_F(EditLoop, TheTooSmallNoticeGoesAsSoonAsTheTerminalGrows) {
  f.port.resizeto(4, 40);
  keys({pc::kRight});  // a key while too small is taken and does nothing
  EXPECT_FALSE(run());
  f.port.resizeto(25, 80);
  // No key is pushed for this run: the new size alone has to bring the screen back.
  EXPECT_FALSE(run());
  EXPECT_FALSE(f.editor.screen.toosmall);
  EXPECT_EQ(shown(0), padded(padded("test.txt", 27) + "Trunc=511 Size=5 Line=0 Alt=0"));
  EXPECT_EQ(shown(12), padded("00001 one"));
}

}  // namespace
}  // namespace ostrel
