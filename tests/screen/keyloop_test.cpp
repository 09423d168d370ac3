/*
 * Checks how keystrokes move the cursor and change the drawn screen. KeyFixture::run() draws,
 * places the cursor, feeds the keys and a closing Enter to the keystroke loop and returns its
 * state; the tests compare that state with the display, the beeps and the marks of changed rows.
 * Since run() draws first, text typed into a file line in one run is gone in the next, but the
 * beep count and insert mode last as long as the fixture. The fixture must be divided before a
 * run, because cursor positions are rows and columns of the whole display.
 */
#include "screen/keyloop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devices/keycodes.h"
#include "devices/pckeys.h"
#include "keyfixture.h"
#include "screen/screenlist.h"
#include "core/editor.h"
#include "store/fileblock.h"

namespace ostrel {
namespace {

using testing::KeyFixture;

// "1234567890" repeated: each character tells its file column.
std::string counting(int length) {
  std::string text;
  for (int i = 1; i <= length; ++i) text.push_back(static_cast<char>('0' + i % 10));
  return text;
}

// ASSERT_EQ leaves just this function, so after a failed division the calling test still runs on.
// The message text is added to the failure to tell why the division was refused.
void divide(KeyFixture& f, std::string_view division) {
  int position = 0;
  Message message;
  ASSERT_EQ(setscreen(f.editor, division, position, f.current, message), 0) << message.str();
}

// The default screen of 25 x 80: id line 0, command line 1, file rows 2-22
// (Top-of-File on the current row 11, the five lines on 12-16, End-of-File
// on 17), labels on 23 and 24; prefix area columns 0-4, text from 6.
TEST(FieldKind, EachPlaceOfTheScreen) {
  // The long last line takes rows 16 and 17, which moves End-of-File to row 18. Row 17 is thus a
  // continuation row, and row 19 lies below the file.
  KeyFixture f({"one", "two", "three", "four", counting(100)});
  f.draw();
  struct Case {
    const char* name;
    int row, column, kind;
  };
  // A sentinel line has a prefix field but no text field. A continuation row is the opposite: it
  // has no prefix area, so its text field begins in column 0. The arrow and the blank column 5
  // belong to no field that takes typing.
  const Case cases[] = {
      {"command column", 1, 4, field::kCommand},
      {"command line's right edge", 1, 79, field::kCommand},
      {"the arrow", 1, 3, field::kOther},
      {"id line", 0, 10, field::kOther},
      {"prefix area", 12, 0, field::kPrefix},
      {"prefix area's last column", 12, 4, field::kPrefix},
      {"blank between prefix and text", 12, 5, field::kOther},
      {"text", 12, 6, field::kText},
      {"text's right edge", 12, 79, field::kText},
      {"prefix of Top-of-File", 11, 0, field::kPrefix},
      {"text of Top-of-File", 11, 6, field::kOther},
      {"continuation row, left edge", 17, 0, field::kText},
      {"continuation row, under the prefix", 17, 3, field::kText},
      {"row below End-of-File", 19, 6, field::kOther},
      {"label line", 23, 0, field::kOther},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogicalScreen* screen = nullptr;
    EXPECT_EQ(fieldkind(f.editor, c.row, c.column, screen), c.kind);
    EXPECT_EQ(screen, &f.screen());
  }
}

// Two screens of 10 rows cover rows 0-19, so row 22 belongs to neither. Row 11 is the second row
// of the lower screen, its command line.
TEST(FieldKind, OutsideEveryScreen) {
  KeyFixture f;
  divide(f, "SIZE 10 10");
  f.draw();
  // The pointer starts at a real screen, so finding null afterwards proves that fieldkind()
  // cleared it.
  LogicalScreen* screen = &f.screen();
  EXPECT_EQ(fieldkind(f.editor, 22, 5, screen), field::kOutside);
  EXPECT_EQ(screen, nullptr);
  EXPECT_EQ(fieldkind(f.editor, 11, 5, screen), field::kCommand);
  EXPECT_EQ(screen, &f.screen(1));
}

// One case for runmoves(): the place where the cursor starts, the keys pressed, and the place
// where it must end, in rows and columns of the whole display.
struct Move {
  const char* name;
  int row, column;
  std::vector<KeyStroke> keys;
  int torow, tocolumn;
};

// The moves share one fixture, and each starts from a new drawing at its own position. A key that
// switches a mode on would still affect the moves after it.
void runmoves(KeyFixture& f, const std::vector<Move>& moves) {
  for (const Move& m : moves) {
    SCOPED_TRACE(m.name);
    const KeyLoopState state = f.run(m.row, m.column, m.keys);
    EXPECT_EQ(state.row, m.torow);
    EXPECT_EQ(state.column, m.tocolumn);
    // The drawn cursor is where the loop says it is.
    EXPECT_EQ(f.display().cursorrow, state.row);
    EXPECT_EQ(f.display().cursorcolumn, state.column);
  }
}

TEST(CursorMoves, OnOneScreen) {
  KeyFixture f;
  // Several results follow from the layout. The second tab column is file column 10, display
  // column 6 + 9 = 15. From the command column, Tab reaches column 6, where file column 1 is
  // shown. Ctrl-right from "one" stops in column 0 of the next row, as the number in the prefix
  // area counts as a word. End goes one column past the text: "two" fills 6-8, so the cursor lands
  // on 9.
  const std::vector<Move> moves = {
      {"down from the last row lands on row 1", 24, 10, {pc::kDown}, 1, 10},
      {"down from the last file row passes the labels to row 1", 22, 10, {pc::kDown}, 1, 10},
      {"up from the command line to the last file row", 1, 10, {pc::kUp}, 22, 10},
      {"left from column 0 to the last column of the row above", 12, 0, {pc::kLeft}, 11, 79},
      {"left from column 0 beside the command line passes the id line to the last row", 1, 0,
       {pc::kLeft}, 24, 79},
      {"right from the last column to the next row", 12, 79, {pc::kRight}, 13, 0},
      {"left on the command line stops at the command column", 1, 4, {pc::kLeft}, 1, 4},
      {"backspace moves left", 12, 8, {pc::kBackspace}, 12, 7},
      {"home goes to the command line", 15, 20, {pc::kHome}, 1, 4},
      {"tab to the next tab column", 12, 6, {pc::kTab}, 12, 15},
      {"tab past the last tab column goes on to the next field", 12, 77, {pc::kTab}, 13, 0},
      {"tab on the command line follows the text's tab columns", 1, 4, {pc::kTab}, 1, 6},
      {"backtab to the tab column before", 12, 20, {pc::kBacktab}, 12, 15},
      {"backtab before the first tab column goes to the left column", 12, 6, {pc::kBacktab}, 12, 0},
      {"tab in the prefix area goes to the text", 12, 2, {pc::kTab}, 12, 6},
      {"ctrl-right to the next word, on the next row", 12, 6, {pc::kCtrlRight}, 13, 0},
      {"ctrl-left to the start of the word", 12, 8, {pc::kCtrlLeft}, 12, 6},
      {"bottom key to the last file row", 1, 10, {pc::ctrl('e')}, 22, 10},
      {"ctrl-enter to the next row's start", 12, 10, {pc::kCtrlEnter}, 13, 0},
      {"centre key to the current row", 5, 10, {{0, 76}}, 11, 10},
      {"leftmost on the command line", 1, 20, {pc::alt('l')}, 1, 4},
      {"end of the text on the row", 13, 6, {pc::kEnd}, 13, 9},
  };
  runmoves(f, moves);
}

TEST(CursorMoves, FunctionsWithoutADefaultKey) {
  KeyFixture f;
  // Each code() call binds another spare scan code in this fixture's key tables, so the two
  // keystrokes differ and work with this fixture alone.
  const KeyStroke xtab = f.code(key::kXtab);
  const KeyStroke xbacktab = f.code(key::kXbacktab);
  // The sentinel lines take part because their prefix areas can be typed into: Top-of-File on row
  // 11 is the first such row and End-of-File on row 17 the lowest.
  const std::vector<Move> moves = {
      {"xtab in the text goes to the next field", 12, 10, {xtab}, 13, 0},
      {"xtab on the command line goes to the first row holding a line", 1, 10, {xtab}, 11, 0},
      {"xbacktab in the text goes to the first text column", 12, 10, {xbacktab}, 12, 6},
      {"xbacktab at the first text column goes to the left column", 12, 6, {xbacktab}, 12, 0},
      {"xbacktab in the prefix area goes up to the row above", 12, 0, {xbacktab}, 11, 0},
      {"xbacktab at the command column goes to the lowest typable row", 1, 4, {xbacktab}, 17, 0},
  };
  runmoves(f, moves);
}

TEST(CursorMoves, BetweenTwoScreens) {
  // SET SCREEN 2: rows 0-12 (command line 1, file rows 2-10) and 13-24
  // (command line 14, file rows 15-22).
  KeyFixture f;
  divide(f, "2");
  // Down and Up pass the rows between the two file areas that take no typing, including the lower
  // screen's id line on row 13. With two screens in a ring, next and previous lead to the same
  // command line. Ctrl-Home stays in the screen the cursor is in, while Home goes to the upper
  // one.
  const std::vector<Move> moves = {
      {"down from the upper screen's band enters the lower one's", 10, 10, {pc::kDown}, 14, 10},
      {"up from the lower command line to the upper file area", 14, 10, {pc::kUp}, 10, 10},
      {"next command line", 5, 20, {pc::kCtrlPageDown}, 14, 4},
      {"previous command line, round the list", 5, 20, {pc::kCtrlPageUp}, 14, 4},
      {"this screen's command line", 18, 20, {pc::kCtrlHome}, 14, 4},
      // Jumps out of the lower screen are not held in its band.
      {"home from the lower screen to the upper command line", 18, 20, {pc::kHome}, 1, 4},
      {"previous command line from the lower screen", 14, 10, {pc::kCtrlPageUp}, 1, 4},
      {"next command line from the lower screen, round the list", 18, 20, {pc::kCtrlPageDown}, 1, 4},
      {"tab past the lower screen's last line, round to the upper command line", 22, 77, {pc::kTab}, 1, 4},
  };
  runmoves(f, moves);
}

// Column 40 is the left edge of the right screen. Going back from there leads to the last text
// column of the left screen on the same row, not to the row above.
TEST(CursorMoves, BacktabFromTheRightScreenEntersTheLeftOne) {
  KeyFixture f;
  divide(f, "2 V");
  // Columns 0-39 and 40-79; the left screen's text runs to column 39.
  const std::vector<Move> moves = {
      {"backtab in the right screen's prefix area", 12, 40, {pc::kBacktab}, 12, 39},
  };
  runmoves(f, moves);
}

TEST(CursorMoves, TabsLandOnTheColumnAsDrawnOnContinuationRows) {
  // With the prefix area on the right, a line's first row holds 74 text
  // columns and each continuation row 80.
  KeyFixture f({"one", counting(100)});
  f.file().prefixright = true;
  // tabcount must match the number of columns set in tabstops. Column 80 is chosen because it lies
  // past the 74 columns of the first row: 80 - 74 = 6, the sixth place on the continuation row,
  // display column 5.
  f.file().tabstops = {1, 10, 80};
  f.file().tabcount = 3;
  // Display column 20 on row 14 is file column 95, past the last tab column. Backtab returns to
  // column 80 on the same row, while Tab goes to the line's prefix area, which is on the line's
  // first row, 13, from column 75.
  const std::vector<Move> moves = {
      {"tab onto the continuation row", 13, 10, {pc::kTab}, 14, 5},
      {"backtab from the continuation row", 14, 20, {pc::kBacktab}, 14, 5},
      {"tab past the last tab column goes to the prefix area", 14, 20, {pc::kTab}, 13, 75},
  };
  runmoves(f, moves);
  EXPECT_EQ(f.row(14, 5, 1), "0");  // file column 80
}

TEST(Typing, BackspaceMovesAndDesbkspDeletes) {
  KeyFixture f;
  const KeyStroke desbksp = f.code(key::kDesbksp);
  // Backspace is a cursor movement: the text stays as it is and the row is not marked as changed.
  KeyLoopState state = f.run(12, 8, {pc::kBackspace});
  EXPECT_EQ(f.row(12, 6, 3), "one");
  EXPECT_EQ(state.column, 7);
  EXPECT_EQ(f.screen().rowchanged[12], 0);

  // From column 8 the character in column 7, the 'n', is deleted. The rest closes up, a blank
  // comes in at the end and the cursor moves to the place of the deleted character.
  state = f.run(12, 8, {desbksp});
  EXPECT_EQ(f.row(12, 6, 3), "oe ");
  EXPECT_EQ(state.column, 7);
  EXPECT_EQ(f.screen().rowchanged[12], 1);

  // At the first text column there is nothing to its left to delete.
  const int beeps = f.port.beeps;
  f.run(13, 6, {desbksp});
  EXPECT_EQ(f.port.beeps, beeps + 1);
  EXPECT_EQ(f.row(13, 6, 3), "two");
}

TEST(Typing, ReplaceMarksOnlyTheRowTypedInto) {
  KeyFixture f;
  const KeyLoopState state = f.run(12, 6, KeyFixture::text("XY"));
  EXPECT_EQ(f.row(12, 6, 3), "XYe");
  EXPECT_EQ(state.column, 8);
  for (int row = 0; row < 25; ++row) EXPECT_EQ(f.screen().rowchanged[static_cast<std::size_t>(row)], row == 12) << row;
}

// The long line is on rows 13 and 14. 'A' fills the last column of its first row, and 'B' goes to
// column 0 of its continuation row, so a line can be typed through without a break or a beep.
TEST(Typing, PastTheRightEdgeOfAContinuedLineGoesOnAtTheLeftEdgeOfTheNextRow) {
  KeyFixture f({"short", counting(100)});
  const KeyLoopState state = f.run(13, 79, KeyFixture::text("AB"));
  EXPECT_EQ(f.row(13, 79, 1), "A");
  EXPECT_EQ(f.row(14, 0, 1), "B");
  EXPECT_EQ(state.row, 14);
  EXPECT_EQ(state.column, 1);
  EXPECT_EQ(f.port.beeps, 0);
}

// 'A' is written in the last column but the cursor cannot go on, which gives the first beep. 'B'
// then replaces it in the same column and beeps again. The next row belongs to another line and
// must stay untouched.
TEST(Typing, PastTheRightEdgeOfALineThatDoesNotContinueStaysAndBeeps) {
  KeyFixture f;
  const KeyLoopState state = f.run(12, 79, KeyFixture::text("AB"));
  EXPECT_EQ(f.row(12, 79, 1), "B");
  EXPECT_EQ(f.row(13, 0, 5), "00002");
  EXPECT_EQ(state.row, 12);
  EXPECT_EQ(state.column, 79);
  EXPECT_EQ(f.port.beeps, 2);
}

// Insert mode is shown on the id line in columns 74-76. The mode is kept in the editor, not in the
// loop's state, so it is still on in the second run, where the same key switches it off.
TEST(Typing, InsertShiftsTheRestAndShowsTheIndicator) {
  KeyFixture f;
  const KeyLoopState state = f.run(12, 6, {pc::kInsert, pc::typed('X')});
  EXPECT_EQ(f.row(12, 6, 5), "Xone ");
  EXPECT_EQ(state.column, 7);
  EXPECT_EQ(f.row(0, 74, 3), "INS");
  EXPECT_TRUE(f.editor.screen.insertmode);
  f.run(12, 6, {pc::kInsert});
  EXPECT_EQ(f.row(0, 74, 3), "   ");
}

// The 74 characters fill columns 6-79, so no blank is left at the end to give way. The key is
// refused as a whole, because inserting would push the last character off the line.
TEST(Typing, InsertIntoAFullLineBeepsAndChangesNothing) {
  KeyFixture f({counting(74)});  // fills its row to the right edge
  const KeyLoopState state = f.run(12, 6, {pc::kInsert, pc::typed('X')});
  EXPECT_EQ(f.row(12, 6), counting(74));
  EXPECT_EQ(state.column, 6);
  EXPECT_EQ(f.port.beeps, 1);
  EXPECT_EQ(f.screen().rowchanged[12], 0);
}

// Inserting shifts the line as one piece over both rows. Its 26 characters on row 13 become 27, so
// the final 0 moves from column 25 to 26. Two deletions pull two characters up instead: row 13
// then begins with column 77 and its last two used cells become blank.
TEST(Typing, InsertAndDeleteRunOverTheContinuationRows) {
  KeyFixture f({counting(100)});
  f.run(12, 6, {pc::kInsert, pc::typed('X')});
  EXPECT_EQ(f.row(12, 6, 3), "X12");
  EXPECT_EQ(f.row(13, 0, 2), "45");  // column 74 moved onto the next row
  EXPECT_EQ(f.row(13, 26, 2), "0 ");
  // Each run draws the line again from the file.
  f.run(12, 6, {pc::kDelete, pc::kDelete});
  EXPECT_EQ(f.row(12, 6, 3), "345");
  EXPECT_EQ(f.row(13, 0, 2), "78");
  EXPECT_EQ(f.row(13, 24, 2), "  ");
}

// Display column 10 is file column 5, so "1234" stays and everything after it goes, on both rows.
// The rows do not close up: "next" keeps its place on row 14. The mark goes on the line's first
// row.
TEST(Typing, EraseToTheEndOfTheFieldTakesTheContinuationRowsToo) {
  KeyFixture f({counting(100), "next"});
  f.run(12, 10, {pc::kCtrlEnd});
  EXPECT_EQ(f.row(12, 6), "1234" + std::string(70, ' '));
  EXPECT_EQ(f.row(13), std::string(80, ' '));
  EXPECT_EQ(f.row(14, 6, 4), "next");
  EXPECT_EQ(f.screen().rowchanged[12], 1);
}

TEST(Typing, OnTheCommandLine) {
  KeyFixture f;
  const KeyStroke desbksp = f.code(key::kDesbksp);
  KeyLoopState state = f.run(1, 4, KeyFixture::text("top"));
  EXPECT_EQ(f.row(1, 4, 4), "top ");
  EXPECT_EQ(state.column, 7);
  // Typing on the command line leaves rowchanged at 0, unlike typing into a file line.
  EXPECT_EQ(f.screen().rowchanged[1], 0);

  state = f.run(1, 4, {desbksp});
  EXPECT_EQ(f.port.beeps, 1);

  // Typing past the right edge overwrites the last cell and beeps.
  state = f.run(1, 78, KeyFixture::text("abc"));
  EXPECT_EQ(f.row(1, 78, 2), "ac");
  EXPECT_EQ(state.column, 79);
  EXPECT_EQ(f.port.beeps, 3);

  // Ctrl-left steps over the arrow: it is no word.
  f.run(1, 4, KeyFixture::text("abc def"));
  state = f.run(1, 11, {pc::kCtrlLeft, pc::kCtrlLeft, pc::kCtrlLeft});
  EXPECT_EQ(state.row, 1);
  EXPECT_EQ(state.column, 4);
}

// The display shows the typed characters over the line number, "dd001". The prefix text holds just
// what was typed, filled with blanks, so the leftover digits are not part of the command. The row
// is not marked, because the line's text has not changed.
TEST(Typing, ThePrefixAreaKeepsWhatWasTyped) {
  KeyFixture f;
  const KeyLoopState state = f.run(12, 0, KeyFixture::text("dd"));
  EXPECT_EQ(f.row(12, 0, 5), "dd001");
  const auto& text = f.screen().prefixtexts[12];
  EXPECT_EQ(std::string(text.begin(), text.end()), "dd   ");
  EXPECT_EQ(f.screen().rowchanged[12], 0);
  EXPECT_EQ(state.column, 2);
}

TEST(Typing, ClearDropsEverythingTypedAndHandsOver) {
  KeyFixture f;
  f.draw();
  const KeyLoopState state =
      f.run(1, 4, {pc::typed('x'), pc::kDown, pc::kDown, pc::kDown, pc::kDown, pc::kDown, pc::kDown,
                   pc::kDown, pc::kDown, pc::kDown, pc::kDown, pc::kDown, pc::typed('y'), pc::ctrl('c')});
  // Clear ends the loop itself, so the Enter that run() adds is not read and the key handed over
  // stays kClear.
  EXPECT_EQ(state.kind, field::kLeave);
  EXPECT_EQ(state.key, key::kClear);
  EXPECT_EQ(f.row(1, 4), std::string(76, ' '));
  for (int row = 0; row < 25; ++row) EXPECT_EQ(f.screen().rowchanged[static_cast<std::size_t>(row)], 0) << row;
  for (const auto& text : f.screen().prefixtexts) EXPECT_EQ(std::string(text.begin(), text.end()), "     ");
}

TEST(Typing, TheDeadKeyBeepsInEveryField) {
  KeyFixture f;
  divide(f, "SIZE 10 10");
  struct Place {
    const char* name;
    int row, column;
  };
  // One place for each kind of field. Dividing into two screens of 10 rows is what makes row 22
  // lie outside both.
  const Place places[] = {{"command line", 1, 10}, {"prefix area", 5, 2},  {"text", 5, 10},
                          {"id line", 0, 10},      {"outside", 22, 10}};
  for (const Place& p : places) {
    SCOPED_TRACE(p.name);
    const int beeps = f.port.beeps;
    const KeyLoopState state = f.run(p.row, p.column, {pc::kUnknown});
    EXPECT_EQ(f.port.beeps, beeps + 1);
    EXPECT_EQ(state.row, p.row);
    EXPECT_EQ(state.column, p.column);
  }
}

TEST(KeyLoop, KeysThatHandOverLeaveTheCursorWhereItWas) {
  KeyFixture f;
  struct Case {
    const char* name;
    KeyStroke stroke;
    int code;
  };
  // The numbers of the function keys run on in tens over the shift states: F3 is 3, Shift-F1 is 11
  // and Alt-F10 is 40.
  const Case cases[] = {
      {"Enter", pc::kEnter, key::kEnter},       {"Escape", pc::kEscape, key::kEscape},
      {"F3", pc::f(3), key::pf(3)},             {"Shift-F1", pc::shiftf(1), key::pf(11)},
      {"Alt-F10", pc::altf(10), key::pf(40)},   {"Page Down", pc::kPageDown, key::kPageDown},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The step to the right comes first so that the expected column, 7, differs from the starting
    // one. This shows that the keys before the handover took effect and that the handover itself
    // moved nothing.
    const KeyLoopState state = f.run(12, 6, {pc::kRight, c.stroke});
    EXPECT_EQ(state.kind, field::kLeave);
    EXPECT_EQ(state.key, c.code);
    EXPECT_EQ(state.row, 12);
    EXPECT_EQ(state.column, 7);
    EXPECT_EQ(state.screen, &f.screen());
  }
}

}  // namespace
}  // namespace ostrel
