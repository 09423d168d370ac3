#include "mainloop/editloop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "command/history.h"
#include "devices/pckeys.h"
#include "screen/functionkeys.h"
#include "screen/screenlist.h"
#include "screenfixture.h"
#include "store/fileblock.h"
#include "store/journal.h"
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
  EditLoop() { f.keyboard.emptylimit = 50; }

  void keys(const std::vector<KeyStroke>& strokes) {
    for (const KeyStroke& k : strokes) f.keyboard.push(k);
  }
  void type(const std::string& text) {
    for (char c : text) f.keyboard.push(pc::typed(static_cast<uint8_t>(c)));
  }
  void down(int count) {
    for (int i = 0; i < count; ++i) f.keyboard.push(pc::kDown);
  }
  // Runs the loop until the keys are used up (the loop then waits for ever)
  // or the ring is empty; true when it returned by itself.
  bool run() {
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
  void divide(std::string_view division) {
    int position = 0;
    Message message;
    ASSERT_EQ(setscreen(f.editor, division, position, f.current, message), 0);
  }

  testing::ScreenFixture f;
  int result = -1;
};

std::string padded(std::string text, std::size_t width = 80) {
  text.resize(width, ' ');
  return text;
}

TEST_F(EditLoop, TypingOverALineAndEnterChangeTheFile) {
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
  EXPECT_EQ(prevcmd(f.file()), ":5");
  EXPECT_EQ(prevcmd(f.file()), ":3");
  EXPECT_EQ(currentnumber(), 5);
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
  EXPECT_TRUE(f.editor.messages.queue.empty());
}

TEST_F(EditLoop, APFKeyRunsBeforeTheTypedCommand) {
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
  keys({pc::kHome});
  type(":2");
  keys({pc::kEnter});
  EXPECT_FALSE(run());
  EXPECT_EQ(linesof(f.file()), (std::vector<std::string>{"one", "three", "four", "five"}));
  EXPECT_EQ(currentnumber(), 2);
  EXPECT_EQ(f.file().currentline->text(), "three");
}

TEST_F(EditLoop, EscapeQuitsWhateverTheKeysSayAndTheLoopEndsWithTheRing) {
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
  EXPECT_EQ(linesof(f.file()), (std::vector<std::string>{"a", "", "b", "one", "two", "three", "four", "five"}));
  EXPECT_TRUE(f.file().inputmode);
  EXPECT_EQ(currentnumber(), 3);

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
  EXPECT_EQ(shown(14), padded("00003 three", 100));
  EXPECT_EQ(shown(29).substr(0, 9), "F6 = ?   ");
}

TEST_F(EditLoop, TheTooSmallNoticeGoesAsSoonAsTheTerminalGrows) {
  f.port.resizeto(4, 40);
  keys({pc::kRight});  // a key while too small is taken and does nothing
  EXPECT_FALSE(run());
  f.port.resizeto(25, 80);
  EXPECT_FALSE(run());
  EXPECT_FALSE(f.editor.screen.toosmall);
  EXPECT_EQ(shown(0), padded(padded("test.txt", 27) + "Trunc=511 Size=5 Line=0 Alt=0"));
  EXPECT_EQ(shown(12), padded("00001 one"));
}

// Three lines typed over count three alterations; UNDO brings the file back
// to its text as loaded, so the counts are 0 again (the id line's Alt=, the
// autosave count, the changes since the save); REDO counts again.
TEST_F(EditLoop, BackAtTheLoadedTextTheAlterationCountsAreZero) {
  startjournal(f.file());
  for (int line = 0; line < 3; ++line) {
    keys({pc::kHome});
    down(11 + line);
    keys({pc::kTab});
    type("X");
  }
  keys({pc::kEnter});
  EXPECT_FALSE(run());
  EXPECT_EQ(linesof(f.file()), (std::vector<std::string>{"Xne", "Xwo", "Xhree", "four", "five"}));
  EXPECT_EQ(shown(0), padded(padded("test.txt", 27) + "Trunc=511 Size=5 Line=0 Alt=3"));
  keys({pc::kHome});
  type("undo");
  keys({pc::kEnter});
  EXPECT_FALSE(run());
  EXPECT_EQ(linesof(f.file()), (std::vector<std::string>{"one", "two", "three", "four", "five"}));
  EXPECT_EQ(shown(0), padded(padded("test.txt", 27) + "Trunc=511 Size=5 Line=0 Alt=0"));
  EXPECT_EQ(f.file().changessinceautosave, 0);
  EXPECT_EQ(f.file().changessincesave, 0);
  type("redo");
  keys({pc::kEnter});
  EXPECT_FALSE(run());
  EXPECT_EQ(shown(0), padded(padded("test.txt", 27) + "Trunc=511 Size=5 Line=0 Alt=1"));
  EXPECT_EQ(f.file().changessincesave, 1);
}

// A READONLY file (a help text among them) takes no typing, whichever way it
// comes: the typed rows are refused with "File is read-only", the file and its
// counts stay as they were, the rows are drawn from the file again, and QUIT
// then leaves, since nothing changed.
TEST(EditLoopReadOnly, EveryWayOfTypingIsRefusedAndQuitLeaves) {
  using Keys = void (*)(testing::ScreenFixture&);
  struct Case {
    const char* name;
    Keys keys;
  };
  static auto typed = [](testing::ScreenFixture& g, const std::string& text) {
    for (char c : text) g.keyboard.push(pc::typed(static_cast<uint8_t>(c)));
  };
  const Case cases[] = {
      {"typed over a line",
       [](testing::ScreenFixture& g) {
         for (int i = 0; i < 11; ++i) g.keyboard.push(pc::kDown);
         g.keyboard.push(pc::kTab);
         typed(g, "XX");
         g.keyboard.push(pc::kEnter);
       }},
      {"inserted into a line",
       [](testing::ScreenFixture& g) {
         for (int i = 0; i < 12; ++i) g.keyboard.push(pc::kDown);
         g.keyboard.push(pc::kTab);
         g.keyboard.push(pc::kInsert);
         typed(g, "XX");
         g.keyboard.push(pc::kEnter);
       }},
      {"input mode",
       [](testing::ScreenFixture& g) {
         g.file().inputmode = true;
         typed(g, "new");
         g.keyboard.push(pc::kEnter);
       }},
      {"power typing",
       [](testing::ScreenFixture& g) {
         g.file().powertyping = true;
         typed(g, "some words typed");
         g.keyboard.push(pc::kEnter);
       }},
      {"a paste",
       [](testing::ScreenFixture& g) {
         for (int i = 0; i < 11; ++i) g.keyboard.push(pc::kDown);
         g.keyboard.push(pc::kTab);
         g.keyboard.pushpaste("pasted\nlines");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::ScreenFixture g;
    g.keyboard.emptylimit = 50;
    std::vector<std::string> errors;
    g.editor.messages.onpost = [&errors](bool error, std::string_view posted) {
      if (error) errors.emplace_back(posted);
    };
    g.file().readonly = true;
    c.keys(g);
    EXPECT_THROW(editloop(g.editor, g.current), std::runtime_error);
    EXPECT_EQ(linesof(g.file()), (std::vector<std::string>{"one", "two", "three", "four", "five"}));
    EXPECT_EQ(errors, (std::vector<std::string>{"File is read-only"}));
    EXPECT_EQ(g.file().changessincesave, 0);
    EXPECT_EQ(g.port.rowtext(0), padded(padded("test.txt", 27) + "Trunc=511 Size=5 Line=0 Alt=0"));
    EXPECT_EQ(g.port.rowtext(12), padded("00001 one"));
    EXPECT_EQ(g.port.rowtext(13), padded("00002 two"));
    g.keyboard.push(pc::kHome);
    typed(g, "quit");
    g.keyboard.push(pc::kEnter);
    int left = -1;
    try {
      left = editloop(g.editor, g.current);
    } catch (const std::runtime_error&) {
      // QUIT was refused: the loop waits for more keys
    }
    EXPECT_EQ(left, 0) << "QUIT leaves the unchanged file";
  }
}

// A resize while typing keeps what was typed since the last Enter on every
// screen: the rows typed over are in the files, the command lines show their
// text on the new layout, and Enter then runs both commands.
TEST_F(EditLoop, AResizeKeepsWhatWasTypedOnEveryScreen) {
  testing::addfile(f.editor, f.current, {"second"}, "b.txt");
  divide("2");  // b.txt above (command line row 1), test.txt below (row 14, "one" on row 19)
  type("down 1");
  keys({pc::kCtrlPageDown});
  down(5);
  keys({pc::kTab});
  type("ONE");
  keys({pc::kCtrlHome});
  type("down 2");
  f.keyboard.pushcall([this] { f.port.resizeto(30, 100); });
  // What the new screens show, before Enter.
  std::vector<std::string> before;
  std::vector<std::string> lines;
  f.keyboard.pushcall([&] {
    before = {shown(1), shown(15), shown(16)};
    lines = linesof(*f.editor.screens.at(1)->file);
  });
  keys({pc::kEnter});
  EXPECT_FALSE(run());
  EXPECT_EQ(f.port.showncolumns, 100);
  EXPECT_EQ(lines, (std::vector<std::string>{"ONE", "two", "three", "four", "five"}));
  EXPECT_EQ(before, (std::vector<std::string>{padded("===>down 1", 100),
                                              padded(padded("test.txt", 27) + "Trunc=511 Size=5 Line=0 Alt=1", 100),
                                              padded("===>down 2", 100)}));
  EXPECT_EQ(shown(0), padded(padded("b.txt", 27) + "Trunc=511 Size=1 Line=1 Alt=0", 100));
  EXPECT_EQ(shown(15), padded(padded("test.txt", 27) + "Trunc=511 Size=5 Line=2 Alt=1", 100));
  EXPECT_EQ(shown(16), padded("===>", 100));
}

// Through a terminal too small for any screen and back, the typed line stays
// in the file and the command line keeps its text.
TEST_F(EditLoop, TypingOutlivesATerminalTooSmallForAnyScreen) {
  down(11);
  keys({pc::kTab});
  type("ONE");
  keys({pc::kHome});
  type("down 1");
  f.keyboard.pushcall([this] { f.port.resizeto(4, 40); });
  f.keyboard.pushcall([this] { f.port.resizeto(25, 80); });
  std::string commandline;
  f.keyboard.pushcall([&] { commandline = shown(1); });
  keys({pc::kEnter});
  EXPECT_FALSE(run());
  EXPECT_EQ(commandline, padded("===>down 1"));
  EXPECT_EQ(linesof(f.file()), (std::vector<std::string>{"ONE", "two", "three", "four", "five"}));
  EXPECT_EQ(shown(0), padded(padded("test.txt", 27) + "Trunc=511 Size=5 Line=1 Alt=1"));
}

// A prefix command typed before a resize is still in its field on the new
// layout, and Enter runs it.
TEST_F(EditLoop, APrefixCommandTypedBeforeAResizeStaysInItsField) {
  down(12);  // the last column of the prefix field of "two"
  type("d");
  f.keyboard.pushcall([this] { f.port.resizeto(30, 100); });
  std::vector<std::string> rows;
  f.keyboard.pushcall([&] {
    for (int row = 0; row < 30; ++row) rows.push_back(shown(row));
  });
  keys({pc::kEnter});
  EXPECT_FALSE(run());
  EXPECT_NE(std::find(rows.begin(), rows.end(), padded("    d two", 100)), rows.end());
  EXPECT_EQ(linesof(f.file()), (std::vector<std::string>{"one", "three", "four", "five"}));
}

}  // namespace
}  // namespace ostrel
