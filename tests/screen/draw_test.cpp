/*
 * Checks what drawing puts on the display. A test builds a ScreenFixture, changes the file, the
 * screen's view or the settings, calls draw(), and then compares row texts, attributes and the
 * rows recorded in LogicalScreen; the CursorChoice that draw() returns tells which claim won and
 * where the cursor goes. A fixture keeps its state from one draw to the next, so later steps of a
 * test build on the settings made earlier in it. Expected texts are written for 80 columns, with
 * the prefix area in columns 0-4 and text from column 6, unless a test divides or shrinks the
 * screen.
 */
#include "screen/draw.h"

#include <gtest/gtest.h>

#include <string>

#include "screen/cursorrequest.h"
#include "screen/layout.h"
#include "screen/screenlist.h"
#include "store/prefixstore.h"
#include "screenfixture.h"
#include "store/linestore.h"
#include "testfiles.h"

namespace ostrel {
namespace {

using testing::lineat;
using testing::ScreenFixture;

// A text of the given length whose characters tell their file column:
// "1234567890" repeated.
std::string counting(int length) {
  std::string text;
  // The digit is the column modulo 10, so column 74 reads '4' and column 80 reads '0'. A row's
  // first characters therefore tell where the line was broken.
  for (int i = 1; i <= length; ++i) text.push_back(static_cast<char>('0' + i % 10));
  return text;
}

std::string padded(std::string text, std::size_t width) {
  // resize() also cuts: a text longer than the width loses its end instead of making the result
  // longer.
  text.resize(width, ' ');
  return text;
}

// The file and the screen's view each hold a current line, and both must point to the same record
// before draw(). A number one past the last line gives End-of-File, which the input mode test
// uses.
void makecurrent(ScreenFixture& f, int number) {
  f.file().currentline = lineat(f.file(), number);
  f.screen().view.currentline = f.file().currentline;
}

TEST(Draw, DefaultScreenAsTheUserSeesIt) {
  ScreenFixture f;
  const CursorChoice cursor = f.draw();

  // The name has 26 columns and one blank after it, so Trunc= starts in column 27 however short
  // the name is.
  EXPECT_EQ(f.rowtext(0), padded(padded("test.txt", 27) + "Trunc=511 Size=5 Line=0 Alt=0", 80));
  EXPECT_EQ(f.rowtext(1), padded("===>", 80));
  EXPECT_EQ(f.rowtext(11), padded("00000 * * * Top of File * * *", 80));
  EXPECT_EQ(f.rowtext(12), padded("00001 one", 80));
  EXPECT_EQ(f.rowtext(16), padded("00005 five", 80));
  EXPECT_EQ(f.rowtext(17), padded("00006 * * * End of File * * *", 80));
  for (int row : {2, 10, 18, 22}) EXPECT_EQ(f.rowtext(row), std::string(80, ' ')) << row;

  for (int column : {0, 40, 79}) {
    EXPECT_EQ(f.attribute(0, column), 15);   // IDLINE
    EXPECT_EQ(f.attribute(11, column), 15);  // CURLINE over the whole width
    EXPECT_EQ(f.attribute(1, column), 15);   // ARROW, then CMDLINE
  }
  EXPECT_EQ(f.attribute(12, 0), 10);   // PREFIX
  EXPECT_EQ(f.attribute(12, 6), 10);   // FILEAREA
  EXPECT_EQ(f.attribute(17, 6), 15);   // TOFEOF
  EXPECT_EQ(f.attribute(17, 79), 15);
  EXPECT_EQ(f.attribute(17, 3), 10);
  EXPECT_EQ(f.attribute(20, 30), 10);

  const LogicalScreen& s = f.screen();
  // The command line counts as a text row just as a file line does. Top-of-File has a kind of its
  // own, and the blank rows after End-of-File and the label rows are kRowOther.
  EXPECT_EQ(s.rowkind[1], kRowText);
  EXPECT_EQ(s.rowkind[11], kRowSentinel);
  EXPECT_EQ(s.rowkind[12], kRowText);
  EXPECT_EQ(s.rowkind[18], kRowOther);
  EXPECT_EQ(s.rowkind[23], kRowOther);
  EXPECT_EQ(s.rowsegment[12], 1);
  EXPECT_EQ(s.firstlinerow, 11);
  EXPECT_EQ(s.lastlinerow, 17);
  EXPECT_EQ(s.lastline, f.file().endoffile);
  // The screen's claim puts the cursor on its command line.
  EXPECT_EQ(cursor.best, 20);
  // The arrow fills columns 0-3, so the first place to type on the command line is column 4.
  EXPECT_EQ(cursor.row, 1);
  EXPECT_EQ(cursor.column, 4);
}

TEST(Draw, LabelLinesFollowTheShiftState) {
  ScreenFixture f;
  LogicalScreen& s = f.screen();
  for (int i = 0; i < kLabelLines; ++i) s.labellines[static_cast<std::size_t>(i)] = "line " + std::to_string(i);
  f.draw();
  showlabels(f.editor);
  EXPECT_EQ(f.rowtext(23, 0, 7), "line 0 ");
  EXPECT_EQ(f.rowtext(24, 0, 7), "line 1 ");
  EXPECT_EQ(f.attribute(23, 70), 15);  // PFKEY
  // showlabels() has to pass its rows on to the port itself, because no draw() follows it here.
  // The count taken next proves that a second call in the same shift state sends nothing more.
  EXPECT_EQ(f.port.rowtext(24).substr(0, 6), "line 1");
  const int shown = f.port.showcount;

  showlabels(f.editor);  // the same state: nothing to do
  EXPECT_EQ(f.port.showcount, shown);

  f.keyboard.shift.ctrl = true;
  showlabels(f.editor);
  EXPECT_EQ(f.rowtext(23, 0, 6), "line 4");
  EXPECT_EQ(f.rowtext(24, 0, 6), "line 5");
  // Ctrl must be released first, or the next state would be Ctrl, Alt and Shift together.
  f.keyboard.shift = {};
  f.keyboard.shift.alt = true;
  f.keyboard.shift.leftshift = true;
  showlabels(f.editor);
  EXPECT_EQ(f.rowtext(23, 0, 6), "line 6");

  // Input mode shows no labels.
  f.file().inputmode = true;
  f.keyboard.shift = {};
  f.draw();
  showlabels(f.editor);
  EXPECT_NE(f.rowtext(23, 0, 6), "line 0");
}

TEST(Draw, CommandTextIsShownOnceAndEmptied) {
  ScreenFixture f;
  f.screen().commandtext = "locate xyz";
  f.draw();
  // The text follows the arrow without a blank. Drawing takes it out of commandtext, so the second
  // draw shows an empty command line rather than the old command again.
  EXPECT_EQ(f.rowtext(1, 0, 15), "===>locate xyz ");
  EXPECT_TRUE(f.screen().commandtext.empty());
  f.draw();
  EXPECT_EQ(f.rowtext(1, 0, 15), "===>           ");
}

TEST(Draw, StatusAreaWithoutLabels) {
  ScreenFixture f;
  // Without label lines the status area needs just the bottom row, and the file area gains a row:
  // its last row moves from 22 to 23.
  f.file().dspf = -1;
  f.draw();
  EXPECT_EQ(f.rowtext(24), padded(" OSTREL", 71) + "1 File   ");
  EXPECT_EQ(f.attribute(24, 0), 15);   // STATAREA
  EXPECT_EQ(f.attribute(24, 79), 15);
  EXPECT_EQ(f.screen().lastfilerow, 23);

  testing::addfile(f.editor, f.current, {"x"}, "second");
  f.draw();
  // The count is aligned at its end. "1 File" starts in column 71 and "2 Files" in column 70, and
  // both end in column 76 with three blanks after them.
  EXPECT_EQ(f.rowtext(24, 69), " 2 Files   ");

  f.editor.settings.cmdlinetop = false;  // the command line takes the bottom row
  f.draw();
  EXPECT_EQ(f.rowtext(24, 0, 6), "===>  ");
  EXPECT_EQ(f.rowtext(11, 0, 6), "00000 ");
}

// With the command line at the bottom and labels on rows 23 and 24, it moves to row 22. Row 1
// becomes a file row, blank here because Top-of-File is on row 11, and the cursor follows the
// command line.
TEST(Draw, CommandLineAtTheBottomAboveTheLabels) {
  ScreenFixture f;
  f.editor.settings.cmdlinetop = false;
  f.file().rememberedcursor = {-2, -2};  // as SET CMDLINE leaves it
  const CursorChoice cursor = f.draw();
  EXPECT_EQ(f.rowtext(22, 0, 4), "===>");
  EXPECT_EQ(f.screen().rowkind[22], kRowText);
  EXPECT_EQ(f.rowtext(1, 0, 5), "     ");
  EXPECT_EQ(f.screen().currentrow, 11);
  EXPECT_EQ(f.rowtext(11, 0, 11), "00000 * * *");
  EXPECT_EQ(cursor.row, 22);
}

TEST(Draw, LongFileNameShowsItsEnd) {
  ScreenFixture f;
  // The name has 30 characters, four more than its 26 columns. Three dots and the last 23
  // characters are shown, so the end of the name survives.
  f.file().name = "abcdefghijklmnopqrstuvwxyz1234";
  f.draw();
  EXPECT_EQ(f.rowtext(0, 0, 40), "...hijklmnopqrstuvwxyz1234 Trunc=511 Siz");

  // A screen narrower than the display: one blank after the name, cut to the width.
  f.file().name = "short";
  int position = 0;
  FileBlock* current = f.current;
  Message message;
  // "2 V" puts two screens of 40 columns side by side, the second starting in column 40. A return
  // of 0 means the division was accepted; the checks below make no sense without it, hence the
  // ASSERT.
  ASSERT_EQ(setscreen(f.editor, "2 V", position, current, message), 0);
  f.draw();
  EXPECT_EQ(f.rowtext(0, 0, 40), "short Trunc=511 Size=5 Line=0 Alt=0     ");
  EXPECT_EQ(f.rowtext(0, 40, 12), "short Trunc=");
}

TEST(Draw, PrefixAreaNumbers) {
  ScreenFixture f(std::vector<std::string>(123456, "x"));
  drawprefix(f.screen(), 12, lineat(f.file(), 123456));
  EXPECT_EQ(f.rowtext(12, 0, 5), "23456");
  LineRecord* line = lineat(f.file(), 42);
  drawprefix(f.screen(), 12, line);
  EXPECT_EQ(f.rowtext(12, 0, 5), "00042");
  EXPECT_EQ(f.attribute(12, 4), 10);
  // With numbers off the field is filled with equal signs, whatever the line's number is.
  f.file().number = false;
  drawprefix(f.screen(), 12, line);
  EXPECT_EQ(f.rowtext(12, 0, 5), "=====");
}

TEST(Draw, APendingPrefixCommandIsShownOnceInItsLinesField) {
  ScreenFixture f({"one", "two", "three", "four"});
  FileBlock& file = f.file();
  file.prefixtexts = {"CC   ", "CC   "};
  file.pendingcount = 12;
  file.marks[kPendingFirstSlot] = lineat(file, 1);
  file.marks[kPendingSecondSlot] = lineat(file, 3);
  // A second screen shows the same lines; only the first drawn gets the marks.
  int position = 0;
  FileBlock* current = f.current;
  Message message;
  ASSERT_EQ(setscreen(f.editor, "2 V", position, current, message), 0);
  f.draw();
  EXPECT_EQ(f.rowtext(12, 0, 5), "CC12 ");
  EXPECT_EQ(f.attribute(12, 0), file.colours[kPendingColour]);
  EXPECT_EQ(f.attribute(12, 4), file.colours[kPendingColour]);
  // The shown text is also put into the screen's own record of the prefix field, with the count in
  // it, so that record and display agree.
  EXPECT_EQ(std::string(f.screen().prefixtexts[12].data(), 5), "CC12 ");
  EXPECT_EQ(f.rowtext(14, 0, 5), "CC   ");
  EXPECT_EQ(f.rowtext(13, 0, 5), "00002");
  EXPECT_EQ(f.rowtext(12, 40, 5), "00001");
  EXPECT_EQ(file.prefixpending, kShownFirst | kShownSecond);
  // The saved command itself stays until the fields are read.
  EXPECT_EQ(file.marks[kPendingFirstSlot], lineat(file, 1));
}

// A text of 200 characters takes three rows: 74 after the prefix area, 80 on the next row, and the
// remaining 46 on the third. Continuation rows have no prefix area and start in column 0.
// rowsegment counts the rows of the line from 1.
TEST(Draw, LongLineContinuesOnFullWidthScreens) {
  const std::string text = counting(200);
  ScreenFixture f({text, "after"});
  makecurrent(f, 1);
  f.draw();
  EXPECT_EQ(f.rowtext(11), "00001 " + text.substr(0, 74));
  EXPECT_EQ(f.rowtext(12), text.substr(74, 80));
  EXPECT_EQ(f.rowtext(13), padded(text.substr(154), 80));
  EXPECT_EQ(f.rowtext(14, 0, 11), "00002 after");
  const LogicalScreen& s = f.screen();
  for (int row : {11, 12, 13}) {
    EXPECT_EQ(s.rowsegment[static_cast<std::size_t>(row)], row - 10);
    EXPECT_EQ(s.rowkind[static_cast<std::size_t>(row)], kRowText);
    EXPECT_EQ(f.attribute(row, 0), 15);   // all rows of the current line
    EXPECT_EQ(f.attribute(row, 79), 15);
  }
  EXPECT_EQ(f.attribute(14, 10), 10);

  // VERIFY ends the continuation.
  f.file().verifyend = 100;
  f.draw();
  EXPECT_EQ(f.rowtext(12), padded(text.substr(74, 26), 80));
  EXPECT_EQ(f.rowtext(13, 0, 11), "00002 after");

  // On a screen narrower than the display the line takes one row.
  f.file().verifyend = 511;
  int position = 0;
  FileBlock* current = f.current;
  Message message;
  ASSERT_EQ(setscreen(f.editor, "2 V", position, current, message), 0);
  f.draw();
  EXPECT_EQ(f.rowtext(11, 0, 40), "00001 " + text.substr(0, 34));
  EXPECT_EQ(f.rowtext(12, 0, 11), "00002 after");
  EXPECT_EQ(f.screen().rowsegment[12], 1);
}

// The long line needs two rows, 74 and 26 characters. Drawn straight above row 11 it would cover
// the scale's row 9, so the scale takes row 10 and the line rows 8 and 9. scalerow keeps the row
// asked for, scalerowdrawn the one used.
TEST(Draw, ScaleLineStepsBelowALongLineAboveTheCurrentLine) {
  ScreenFixture f({"first", counting(100), "current"});
  makecurrent(f, 3);
  LogicalScreen& s = f.screen();
  s.view.scaleon = true;
  s.view.scale = {RowKind::Middle, -3};  // row 9, inside the rows the long line would take
  f.draw();
  EXPECT_EQ(s.scalerow, 9);
  EXPECT_EQ(s.scalerowdrawn, 10);
  EXPECT_EQ(f.rowtext(8, 0, 8), "00002 12");
  EXPECT_EQ(f.rowtext(9, 0, 3), "567");
  EXPECT_EQ(f.rowtext(10, 6, 20), "|...+....1....+....2");
  EXPECT_EQ(f.attribute(10, 6), 14);    // SCALE
  EXPECT_EQ(f.rowtext(7, 0, 11), "00001 first");
  EXPECT_EQ(f.rowtext(11, 0, 13), "00003 current");
  EXPECT_EQ(s.firstlinerow, 6);         // Top-of-File above the first line
}

TEST(Draw, LineAboveThatDoesNotFitWholeIsNotShown) {
  ScreenFixture f({"short", counting(200), "current"});
  makecurrent(f, 3);
  LogicalScreen& s = f.screen();
  s.view.curline = {RowKind::FromTop, 4};   // rows 2 and 3 free above, the long line needs 3
  f.draw();
  EXPECT_EQ(s.currentrow, 4);
  EXPECT_EQ(f.rowtext(2), std::string(80, ' '));
  EXPECT_EQ(f.rowtext(3), std::string(80, ' '));
  EXPECT_EQ(s.firstline, lineat(f.file(), 3));
  EXPECT_EQ(s.firstlinerow, 4);

  s.view.curline = {RowKind::FromTop, 5};   // now it fits
  f.draw();
  EXPECT_EQ(f.rowtext(2, 0, 8), "00002 12");
  EXPECT_EQ(s.firstlinerow, 2);
}

// The current line takes rows 11-13, which covers both rows asked for. The scale goes to the first
// row after it and the tab line to the one after that, so they keep their order, and the next file
// line follows on row 16.
TEST(Draw, ContinuationRowsPushTheScaleAndTabLinesDown) {
  ScreenFixture f({counting(200), "next"});
  makecurrent(f, 1);
  LogicalScreen& s = f.screen();
  s.view.scaleon = true;
  s.view.scale = {RowKind::Middle, 0};   // row 12
  s.view.tablineon = true;
  s.view.tabline = {RowKind::Middle, 1}; // row 13
  f.draw();
  EXPECT_EQ(s.scalerowdrawn, 14);
  EXPECT_EQ(s.tabrowdrawn, 15);
  EXPECT_EQ(f.rowtext(13, 0, 3), "567");
  EXPECT_EQ(f.rowtext(14, 6, 5), "|...+");
  // Counted from the first text column, the T marks stand in columns 1, 10 and 20.
  EXPECT_EQ(f.rowtext(15, 6, 20), "T--------T---------T");
  EXPECT_EQ(f.attribute(15, 7), 14);    // TABLINE
  EXPECT_EQ(f.rowtext(16, 0, 10), "00002 next");
  EXPECT_EQ(s.rowkind[14], kRowOther);
}

TEST(Draw, ScaleNumbersAndMarkers) {
  ScreenFixture f({"a"});
  LogicalScreen& s = f.screen();
  s.view.scaleon = true;
  FileBlock& file = f.file();
  // The markers replace what the scale would show in their columns: '<' in 3, '>' in 40 instead of
  // the 4, '|' in 20 instead of the 2, and 'T' in 72.
  file.zoneleft = 3;
  file.zoneright = 40;
  file.trunc = 72;
  file.columnpointer = 20;
  f.draw();
  EXPECT_EQ(f.rowtext(10, 6), "..<.+....1....+....|....+....3....+....>....+....5....+....6....+....7.T..");
  EXPECT_EQ(f.rowtext(10, 0, 6), std::string(6, ' '));

  // Shifted right: numbers from 100 on, right-aligned, never at or left of the first text column.
  file.vershift = 95;   // first shown column 96
  f.draw();
  EXPECT_EQ(f.rowtext(10, 6, 16), "..100....+..110.");
  // The 100 would now start in column 98, off the screen, and its middle digit would fall on the
  // first text column, which keeps its dot. The last 0 is what remains.
  file.vershift = 98;   // first shown column 99
  f.draw();
  EXPECT_EQ(f.rowtext(10, 6, 4), ".0..");
}

TEST(Draw, CursorGoesWhereTheHighestClaimIs) {
  const std::string text = counting(200);
  struct Case { const char* name; int line; int column; int priority; int row; int cursorcolumn; };
  const Case cases[] = {
      {"a column on the first row", 3, 10, 30, 15, 15},
      {"the prefix area", 3, -1, 30, 15, 0},
      {"beyond the end of a short line", 3, 100, 30, 15, 79},
      {"a column on a continuation row", 1, 100, 30, 12, 25},
      {"no column", 3, 0, 30, 15, 0},
      {"a claim below the screen's", 3, 10, 15, 1, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new fixture for each case keeps a cursor request from reaching the next one.
    ScreenFixture f({text, "two", "three"});
    makecurrent(f, 1);
    requestcursor(f.file(), lineat(f.file(), c.line), static_cast<int16_t>(c.column), static_cast<int16_t>(c.priority));
    const CursorChoice cursor = f.draw();
    EXPECT_EQ(cursor.row, c.row);
    EXPECT_EQ(cursor.column, c.cursorcolumn);
  }
}

TEST(Draw, CursorClaimsAcrossScreens) {
  ScreenFixture f({"one", "two"});
  testing::addfile(f.editor, f.current, {"other"}, "second");
  int position = 0;
  Message message;
  FileBlock* current = f.current;
  ASSERT_EQ(setscreen(f.editor, "2", position, current, message), 0);
  // The first screen claims the cursor after SET SCREEN; let the second win.
  f.screen(0).cursorclaim = 0;
  f.screen(1).cursorclaim = 20;
  f.screen(1).file->rememberedcursor = {-2, -2};
  CursorChoice cursor = f.draw();
  EXPECT_EQ(cursor.row, 14);
  EXPECT_EQ(cursor.column, 4);

  // A file request above the screens' claims wins even on a later screen.
  FileBlock& lower = *f.screen(1).file;
  // Column 3 of the first line is display column 6 + 2 = 8. Top-of-File is the current line, so
  // the line is one row below currentrow. Priority 40 beats the claim of 20 now given to the first
  // screen.
  requestcursor(lower, lower.topoffile->next, 3, 40);
  f.screen(1).cursorclaim = 0;
  f.screen(0).cursorclaim = 20;
  cursor = f.draw();
  EXPECT_EQ(cursor.best, 40);
  EXPECT_EQ(cursor.row, f.screen(1).currentrow + 1);
  EXPECT_EQ(cursor.column, 8);
}

TEST(Draw, RememberedCursorLeftOfTheTextGoesToThePrefixArea) {
  ScreenFixture f;
  // Column 5 is the blank between the prefix area and the text, where nothing can be typed, so the
  // cursor moves to column 0. With the prefix area on the right, column 76 lies inside it.
  f.file().rememberedcursor = {12, 5};
  CursorChoice cursor = f.draw();
  EXPECT_EQ(cursor.row, 12);
  EXPECT_EQ(cursor.column, 0);
  f.file().prefixright = true;
  f.file().rememberedcursor = {12, 76};   // not left of the text: stays
  cursor = f.draw();
  EXPECT_EQ(cursor.column, 76);
}

// In input mode the rows after the current line are kept free for new text, and the bottom row
// names the mode in place of a label. The cursor claim of 60 outranks the screen's 20 and puts the
// cursor on the first free row.
TEST(Draw, InputModeRowsAndCursor) {
  ScreenFixture f({"one", "   indented", "three"});
  makecurrent(f, 2);
  f.file().inputmode = true;
  CursorChoice cursor = f.draw();
  const LogicalScreen& s = f.screen();
  EXPECT_EQ(f.rowtext(11, 0, 17), "00002    indented");
  EXPECT_EQ(f.rowtext(12), std::string(80, ' '));      // no lines below the current line
  EXPECT_EQ(s.rowkind[12], kRowInput);
  EXPECT_EQ(s.rowkind[23], kRowInput);
  EXPECT_EQ(f.rowtext(24, 0, 12), "      Input ");
  EXPECT_EQ(f.attribute(24, 40), 15);
  EXPECT_EQ(cursor.best, 60);
  EXPECT_EQ(cursor.row, 12);
  EXPECT_EQ(cursor.column, 6);

  // With autoindent the cursor starts under the first nonblank character of the current line:
  // three leading blanks move it from column 6 to 9.
  f.file().autoin = true;
  cursor = f.draw();
  EXPECT_EQ(f.rowtext(24, 0, 12), " Autoindent ");
  EXPECT_EQ(cursor.column, 9);
  EXPECT_EQ(f.editor.screen.inputcolumn, 9);

  // On End-of-File the line before it becomes current.
  makecurrent(f, 4);
  f.draw();
  EXPECT_EQ(f.file().currentline, lineat(f.file(), 3));
  EXPECT_EQ(f.rowtext(11, 0, 11), "00003 three");
}

// With 5 rows of 20 columns, the scale, the tab line and a first line of 60 characters ask for
// more rows than there are. Whatever is left out, the command line, the current line and the
// cursor must keep a place, in each combination of command line position and label setting.
TEST(Draw, ScreensOfTheSmallestSizeStayInside) {
  for (bool top : {true, false}) {
    for (int dspf : {1, -1}) {
      SCOPED_TRACE(std::to_string(top) + " " + std::to_string(dspf));
      ScreenFixture f({counting(60), "b", "c"}, 5, 20);
      f.editor.settings.cmdlinetop = top;
      f.file().dspf = static_cast<int16_t>(dspf);
      makecurrent(f, 2);
      f.screen().view.scaleon = true;
      f.screen().view.tablineon = true;
      const CursorChoice cursor = f.draw();
      const LogicalScreen& s = f.screen();
      EXPECT_EQ(f.rowtext(s.commandrow, 0, 4), "===>");
      EXPECT_EQ(f.rowtext(s.currentrow, 0, 7), "00002 b");
      EXPECT_TRUE(s.inside(cursor.row, cursor.column));
    }
  }
}

}  // namespace
}  // namespace ostrel
