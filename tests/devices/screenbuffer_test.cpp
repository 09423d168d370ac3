/*
 * Exercises the cell buffer behind the screen: drawing the cursor, editing a field in place,
 * reading text back and clipping at the edges. The cursor is drawn by swapping the colours of its
 * cell, so the buffer has to remember where it stands and whether that cell was recoloured since.
 * The editing functions move characters and leave attributes where they are. Coordinates outside
 * the screen are clipped by the drawing functions but wrapped by placecursor.
 */
#include <gtest/gtest.h>

#include "devices/screenbuffer.h"

namespace ostrel {
namespace {

// A buffer set up without an editor or a display port, since these functions need nothing else.
DisplayRecord makescreen(int rows = 25, int columns = 80) {
  DisplayRecord d;
  d.resize(rows, columns);
  return d;
}

TEST(PlaceCursor, RedrawnCursorCellKeepsItsFreshColours) {
  DisplayRecord d = makescreen();
  fillcells(d, 5, 0, 'x', 0x17, 80);
  int row = 5;
  int column = 3;
  placecursor(d, row, column);
  EXPECT_EQ(d.at(5, 3).attribute, 0x71);
  // Redrawing the row writes fresh attributes over the inverted cell.
  fillcells(d, 5, 0, 'y', 0x17, 80);
  row = 5;
  column = 4;
  // The redraw already put 0x17 back into the old cell. Swapping it once more would leave 0x71
  // behind, a second cursor on the screen.
  placecursor(d, row, column);
  EXPECT_EQ(d.at(5, 3).attribute, 0x17);
  EXPECT_EQ(d.at(5, 4).attribute, 0x71);
  // Without a redraw the old cell is swapped back.
  row = 6;
  column = 0;
  placecursor(d, row, column);
  EXPECT_EQ(d.at(5, 4).attribute, 0x17);
}

TEST(PlaceCursor, WrapsBelowTheLastRowAndLeftOfColumnZero) {
  struct Case {
    int row, column, wantrow, wantcolumn;
  };
  // Rows and columns wrap independently: column 80 of row 3 becomes column 0 of row 3, not of row
  // 4. The wrapped position is also written back to the caller's variables.
  const Case cases[] = {{25, 10, 0, 10}, {-1, 10, 24, 10}, {3, -1, 3, 79}, {3, 80, 3, 0}, {24, 79, 24, 79}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.row << "," << c.column);
    DisplayRecord d = makescreen();
    int row = c.row;
    int column = c.column;
    placecursor(d, row, column);
    EXPECT_EQ(row, c.wantrow);
    EXPECT_EQ(column, c.wantcolumn);
    EXPECT_EQ(d.cursorrow, c.wantrow);
    EXPECT_EQ(d.cursorcolumn, c.wantcolumn);
  }
}

TEST(SwapColors, KeepsIntensityAndBlink) {
  DisplayRecord d = makescreen();
  d.at(0, 0).attribute = 0x9C;  // blink, red-intense on blue
  swapcolors(d, 0, 0);
  // Background 1 and foreground 4 change places, while the blink bit 0x80 and the intensity bit
  // 0x08 stay: 0x80 + 0x40 + 0x08 + 0x01 = 0xC9.
  EXPECT_EQ(d.at(0, 0).attribute, 0xC9);
}

// Columns 10 to 14 hold five characters and no trailing blank, so an insertion would push out e.
// The -1 reports that nothing was changed.
TEST(InsertChar, FullFieldIsLeftAlone) {
  DisplayRecord d = makescreen();
  puttext(d, 2, 10, "abcde");
  EXPECT_EQ(insertchar(d, 2, 10, 14, 'x'), -1);
  EXPECT_EQ(getrow(d, 2, 10, 5), "abcde");
}

TEST(InsertChar, ShiftsTheTextAndGivesTheFormerFirstTrailingBlank) {
  DisplayRecord d = makescreen();
  puttext(d, 2, 10, "abc");
  fillattrs(d, 2, 10, 0x1E, 1);
  // The result is an offset within the field: abc filled offsets 0 to 2, so the first trailing
  // blank was at 3, where c now stands.
  EXPECT_EQ(insertchar(d, 2, 10, 14, 'x'), 3);
  EXPECT_EQ(getrow(d, 2, 10, 5), "xabc ");
  EXPECT_EQ(d.at(2, 10).attribute, 0x1E);  // attributes stay where they were
  EXPECT_EQ(d.at(2, 11).attribute, 0);
}

// Only columns 1 to 4 move: bcde becomes cde and a blank, and fg behind the field stays in place.
TEST(DeleteChar, PullsTheFieldLeftAndBlanksItsEnd) {
  DisplayRecord d = makescreen();
  puttext(d, 0, 0, "abcdefg");
  deletechar(d, 0, 1, 4);
  EXPECT_EQ(getrow(d, 0, 0, 7), "acde fg");
}

TEST(GetRow, NulCellsReadAsBlanks) {
  DisplayRecord d = makescreen();
  fillchars(d, 1, 0, 0, 5);
  setchar(d, 1, 2, 'q');
  EXPECT_EQ(getrow(d, 1, 0, 5), "  q  ");
}

TEST(TextEnd, DropsTrailingBlanksAndStaysOnTheScreen) {
  DisplayRecord d = makescreen();
  puttext(d, 0, 0, "abc");
  EXPECT_EQ(textend(d, 0, 0), 3);
  fillchars(d, 1, 0, 'x', 80);
  // A full row would end at 80, which is no column, so the result is held at the last one, 79.
  EXPECT_EQ(textend(d, 1, 0), 79);
}

TEST(Primitives, ClipAtEveryEdge) {
  // On 3 rows of 10 columns, a string starting at column 8 keeps its first two characters and one
  // starting at -2 loses its first two. The box is cut down to row 0, columns 0 to 2.
  DisplayRecord d = makescreen(3, 10);
  putstring(d, 0, 8, "abcd", 7);
  putstring(d, 1, -2, "wxyz", 7);
  putstring(d, 3, 0, "never", 7);
  putstring(d, -1, 0, "never", 7);
  fillcells(d, 2, 5, '#', 7, 100);
  clearbox(d, -5, -5, 0, 2, 0x20);
  EXPECT_EQ(getrow(d, 0, 0, 10), "        ab");
  EXPECT_EQ(getrow(d, 1, 0, 10), "yz        ");
  EXPECT_EQ(getrow(d, 2, 0, 10), "     #####");
  EXPECT_EQ(d.at(0, 2).attribute, 0x20);
  // Still 3 * 10 cells: writing outside the screen must not enlarge the buffer.
  EXPECT_EQ(d.cells.size(), 30u);
}

TEST(Primitives, WritingOverTheDrawnCursorIsNoted) {
  DisplayRecord d = makescreen();
  int row = 4;
  int column = 4;
  placecursor(d, row, column);
  EXPECT_FALSE(d.cursoroverwritten);
  puttext(d, 4, 0, "characters only");
  // The text does cross the cursor's cell, but the swapped colours are still there and can be
  // swapped back. Only a new attribute, as written next, makes that wrong.
  EXPECT_FALSE(d.cursoroverwritten);
  fillattrs(d, 4, 4, 7, 1);
  EXPECT_TRUE(d.cursoroverwritten);
}

}  // namespace
}  // namespace ostrel
