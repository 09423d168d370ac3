/*
 * Runs whole sessions through runsession with scripted keys and a display in memory, then looks at
 * the last screen, the frames before it and what is left in the editor. The keys have to be pushed
 * before the session starts, because runsession returns only when it is over. A script therefore
 * closes with a key that ends the session: Esc at the name prompt, or F3 in the editing screen.
 * Tests that need another kind or size of screen call runsession with their own display instead of
 * using run().
 */
#include <gtest/gtest.h>

#include <string>

#include "devices/keyboardport.h"
#include "devices/memorydisplay.h"
#include "devices/pckeys.h"
#include "core/editor.h"
#include "session/session.h"
#include "store/fileblock.h"

namespace ostrel {
namespace {

class StartupTest : public ::testing::Test {
 protected:
  // No profile from the test's surroundings runs.
  StartupTest() { editor.options.profile = "no-such-profile-for-startup-tests.mac"; }
  void type(std::string_view text) {
    for (char c : text) keyboard.push(pc::typed(static_cast<uint8_t>(c)));
  }
  int run() { return runsession(editor, display, keyboard); }
  // The characters of a row of what was last shown, from a column on.
  std::string at(int row, int column, int count) const {
    // A count that runs past the end of the row is cut short by substr, but a column beyond the
    // end throws.
    return display.rowtext(row).substr(static_cast<std::size_t>(column), static_cast<std::size_t>(count));
  }

  // Whether some frame shown showed the text at the start of the row.
  bool wasshown(int row, const std::string& text) const {
    // Needed for rows of the start-up screen that the editing screen has since drawn over; the
    // display itself holds only the last screen.
    for (const auto& frame : display.frames) {
      if (frame.at(static_cast<std::size_t>(row)).compare(0, text.size(), text) == 0) return true;
    }
    return false;
  }

  // Keeps every frame shown: the editing loop shows its screens after the
  // start-up's.
  struct FrameDisplay : MemoryDisplay {
    using MemoryDisplay::MemoryDisplay;
    void show(const std::vector<Cell>& cells, int rows, int columns) override {
      // The base class has to store the cells first, because rowtext below reads them back from
      // it.
      MemoryDisplay::show(cells, rows, columns);
      std::vector<std::string> frame;
      for (int row = 0; row < rows; ++row) frame.push_back(rowtext(row));
      frames.push_back(std::move(frame));
    }
    std::vector<std::vector<std::string>> frames;
  };

  Editor editor;
  FrameDisplay display{25, 80};
  ScriptedKeyboard keyboard;
};

TEST_F(StartupTest, LogoAndPromptOnA25By80Screen) {
  keyboard.push(pc::kEscape);
  EXPECT_EQ(run(), 0);
  // The box is 39 columns wide, a corner, 37 line characters and a corner, and starts at column
  // 20. Its right edge is therefore column 58, and 20 + 39 + 21 makes up the 80 columns checked on
  // row 3.
  const std::string top = "\xC9" + std::string(37, '\xCD') + "\xBB";
  const std::string bottom = "\xC8" + std::string(37, '\xCD') + "\xBC";
  EXPECT_EQ(at(3, 20, 39), top);
  EXPECT_EQ(at(10, 20, 39), bottom);
  for (int row = 4; row <= 9; ++row) {
    SCOPED_TRACE(row);
    EXPECT_EQ(at(row, 20, 1), "\xBA");
    EXPECT_EQ(at(row, 58, 1), "\xBA");
  }
  // The blanks on both sides fill the 37 columns inside the box: 14 + 6 + 17 here and 13 + 9 + 15
  // on the next row.
  EXPECT_EQ(at(6, 21, 37), std::string(14, ' ') + "Ostrel" + std::string(17, ' '));
  EXPECT_EQ(at(7, 21, 37), std::string(13, ' ') + "for Linux" + std::string(15, ' '));
  EXPECT_EQ(at(5, 21, 37), std::string(37, ' '));
  // Nothing outside the box but the version and the prompt.
  EXPECT_EQ(at(3, 0, 20), std::string(20, ' '));
  EXPECT_EQ(at(3, 59, 21), std::string(21, ' '));
  EXPECT_EQ(display.rowtext(2), std::string(80, ' '));
  EXPECT_EQ(display.rowtext(14), std::string(36, ' ') + "V5.14 " + std::string(38, ' '));
  EXPECT_EQ(at(16, 0, 31), "Enter name of file to be edited");
  EXPECT_EQ(at(17, 0, 17), "Press Esc to quit");
  EXPECT_EQ(editor.startuprow, 16);
  // All in the start-up attribute of a colour display; the drawn cursor on
  // the field's first cell.
  EXPECT_EQ(display.cellat(3, 20).attribute, 2);
  EXPECT_EQ(display.cellat(16, 0).attribute, 2);
  // The field is on row 18, under the two prompt rows. 0x20 is attribute 2 with foreground and
  // background exchanged.
  EXPECT_EQ(display.cellat(18, 0).attribute, 0x20);
}

TEST_F(StartupTest, EscAtThePromptEndsWithExitCodeZeroAndGivesTheScreenBack) {
  keyboard.push(pc::kEscape);
  EXPECT_EQ(run(), 0);
  EXPECT_TRUE(display.closed);
  EXPECT_TRUE(display.userowns);
  EXPECT_EQ(display.console, "");  // no pause: no console lines were pending
  EXPECT_EQ(editor.ringhead, nullptr);
  // The display belongs to the test, so the editor must not keep a pointer to it after the
  // session.
  EXPECT_EQ(editor.devices.display, nullptr);
  EXPECT_TRUE(keyboard.exhausted());
}

TEST_F(StartupTest, AnEmptyAnswerAsksAgain) {
  keyboard.push(pc::kEnter);
  // Blanks alone count as an empty answer. The prompt is answered three times here, and only the
  // Esc of the third ends the session.
  type("   ");
  keyboard.push(pc::kEnter);
  keyboard.push(pc::kEscape);
  EXPECT_EQ(run(), 0);
  EXPECT_TRUE(keyboard.exhausted());
  EXPECT_EQ(at(16, 0, 31), "Enter name of file to be edited");
}

TEST_F(StartupTest, WithoutTheLogoThePromptIsOnRowZero) {
  editor.options.logo = false;
  keyboard.push(pc::kEscape);
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(at(0, 0, 31), "Enter name of file to be edited");
  EXPECT_EQ(at(1, 0, 17), "Press Esc to quit");
  // With the logo on, row 3 holds the top of the box; blank, it shows that no part of the box was
  // drawn.
  EXPECT_EQ(display.rowtext(3), std::string(80, ' '));
}

TEST_F(StartupTest, ATypedNameIsLoadedIntoTheFirstFile) {
  type("  no-such-notes.txt ");
  keyboard.push(pc::kEnter);
  keyboard.push(pc::f(3));  // quits the file in the editing screen
  EXPECT_EQ(run(), 0);
  // The text is 25 characters and the 55 blanks fill the row to 80. The prompt that stood there is
  // 31 characters long, so without the padding its tail would remain. The blanks typed around the
  // name are gone.
  EXPECT_TRUE(wasshown(16, "Loading no-such-notes.txt" + std::string(55, ' ')));
  EXPECT_EQ(at(0, 0, 18), "no-such-notes.txt ");
  EXPECT_EQ(editor.ringhead, nullptr);
  EXPECT_TRUE(keyboard.exhausted());
  // Messages are queued for the editing screen from now on.
  EXPECT_FALSE(editor.settings.consolemode);
  EXPECT_FALSE(editor.settings.msgimmediate);
  EXPECT_FALSE(editor.settings.pause);
}

TEST_F(StartupTest, ANameFromTheCommandLineIsNotAskedFor) {
  editor.options.filename = "no-such-given.txt";
  keyboard.push(pc::f(3));
  EXPECT_EQ(run(), 0);
  EXPECT_TRUE(wasshown(16, "Loading no-such-given.txt"));
  EXPECT_EQ(at(0, 0, 18), "no-such-given.txt ");
}

TEST_F(StartupTest, TheOptionParsersMessagesReachTheEditingScreen) {
  editor.options.filename = "no-such-file-for-startup-tests.txt";
  // With the two lines about the new file these make four messages, which take rows 21 to 24 of
  // the 25.
  editor.options.messages = {"Extra parameter 'B.TXT' ignored", "Font name not supplied"};
  keyboard.push(pc::f(3));
  EXPECT_EQ(run(), 0);
  // Shown over the bottom rows, the newest lowest; the first three as errors,
  // then how a new file gets its lines.
  EXPECT_EQ(at(21, 0, 31), "Extra parameter 'B.TXT' ignored");
  EXPECT_EQ(at(22, 0, 22), "Font name not supplied");
  EXPECT_EQ(at(23, 0, 9), "New file ");
  EXPECT_EQ(at(24, 0, 44), "Type INPUT on the command line to add lines ");
  EXPECT_EQ(display.cellat(21, 0).attribute, editor.attributes.error);
  EXPECT_EQ(display.cellat(24, 0).attribute, editor.attributes.message);
  EXPECT_EQ(display.console, "");
}

TEST_F(StartupTest, MonochromeAttributes) {
  // The last argument makes the display monochrome. The fixture's own is a colour display, so
  // run() cannot be used.
  MemoryDisplay mono(25, 80, false);
  keyboard.push(pc::kEscape);
  EXPECT_EQ(runsession(editor, mono, keyboard), 0);
  EXPECT_EQ(editor.attributes.startup, 15);
  EXPECT_EQ(editor.attributes.error, 15);
  EXPECT_EQ(editor.attributes.message, 7);
  EXPECT_EQ(editor.attributes.listscreen, 7);
  EXPECT_EQ(mono.cellat(3, 20).attribute, 15);
}

TEST_F(StartupTest, NoDisplay) {
  display.openable = false;
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(run(), 16);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Unable to open display.\n");
  EXPECT_EQ(display.showcount, 0);
}

TEST_F(StartupTest, TinyScreens) {
  struct Case {
    int rows, columns;
  };
  // None of these has room for the usual layout: even 12x40 lacks the prompt's row 16 and the
  // box's right edge at column 58. The same keys must still name a file, open it and quit it.
  const Case cases[] = {{1, 1}, {1, 80}, {25, 1}, {3, 10}, {12, 40}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.rows << "x" << c.columns);
    Editor fresh;
    // The fixture's constructor sets this only for its own editor, so each fresh one needs it
    // again.
    fresh.options.profile = "no-such-profile-for-startup-tests.mac";
    MemoryDisplay small(c.rows, c.columns);
    ScriptedKeyboard keys;
    keys.push(pc::typed('\x7e'));
    keys.push(pc::kEnter);
    keys.push(pc::f(3));
    EXPECT_EQ(runsession(fresh, small, keys), 0);
    EXPECT_EQ(fresh.ringhead, nullptr);
    EXPECT_TRUE(keys.exhausted());
  }
}

}  // namespace
}  // namespace ostrel

namespace ostrel {
namespace {

TEST_F(StartupTest, ARefusedNameIsShownWithTheReasonAndAskedForAgain) {
  type("a?b");
  keyboard.push(pc::kEnter);
  keyboard.push(pc::kEscape);
  EXPECT_EQ(run(), 0);
  // The reason is on the last row and the refused name above it. The message has 33 characters,
  // and 47 blanks fill the row.
  EXPECT_EQ(display.rowtext(24), "Invalid character \"?\" in filename" + std::string(47, ' '));
  EXPECT_EQ(display.rowtext(23).substr(0, 14), "Filename: a?b ");
  EXPECT_EQ(at(16, 0, 31), "Enter name of file to be edited");
  // The field is empty again, so the refused name does not have to be deleted before another is
  // typed.
  EXPECT_EQ(display.rowtext(18), std::string(80, ' '));
  EXPECT_EQ(display.beeps, 1);
  EXPECT_EQ(editor.ringhead, nullptr);
}

TEST_F(StartupTest, ALongRefusedNameShowsItsEndUpToTheLastColumn) {
  // 80 characters in all. "Filename: ..." takes 13 of the 80 columns, which leaves 67 for the end
  // of the name: 47 times 'n', the '?' and 19 times 'e'. The refused character thus stays in view.
  const std::string name = std::string(60, 'n') + "?" + std::string(19, 'e');
  type(name);
  keyboard.push(pc::kEnter);
  keyboard.push(pc::kEscape);
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(display.rowtext(23), "Filename: ..." + name.substr(name.size() - 67));
}

}  // namespace
}  // namespace ostrel
