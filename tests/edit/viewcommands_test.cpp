/*
 * Runs the shift and page commands against small files made up in memory and checks the result
 * code, the position afterwards and, for shifts, the beeps and messages. Shift cases go through
 * the edit fixture. Page cases need a drawn screen, because a full page is worked out from the
 * lines the last drawing showed. Their order is therefore makecurrent(), draw(), page(), then
 * draw() again before the new rows are read. The file and the screen's view each hold a current
 * line, and the helpers keep the two equal around a command.
 */
#include "edit/viewcommands.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "editfixture.h"
#include "screenfixture.h"
#include "store/linestore.h"
#include "store/linenumbers.h"

namespace ostrel {
namespace {

using testing::lineat;
using testing::ScreenFixture;

class Shifting : public testing::EditFixture {};

TEST_F(Shifting, LeftAndRightKeepTheFirstColumnShownWithinTheLine) {
  struct Case {
    testing::Handler handler;
    std::string text;
    int verifystart;
    int shift;
    int rc;
    int after;
    int beeps;
    std::string message;
  };
  // The first column shown is verifystart + vershift, kept within 1 to 512. RIGHT * from
  // verifystart 10 gives 502, since 10 + 502 = 512. LEFT 20 there stops at -9, which is column 1,
  // and beeps because the full distance was not possible; LEFT 3 gives -3, column 7, without a
  // beep. A count of 0 puts the shift back to 0 from either side, and no operand means one column.
  // A bad number gives 5 and leaves the shift alone.
  const Case cases[] = {
      {rightcommand, "RIGHT *", 1, 0, 0, 511, 0, ""},
      {rightcommand, "RIGHT *", 10, 0, 0, 502, 0, ""},
      {rightcommand, "RIGHT", 1, 0, 0, 1, 0, ""},
      {rightcommand, "RIGHT 10", 1, 5, 0, 15, 0, ""},
      {rightcommand, "RIGHT 0", 1, 5, 0, 0, 0, ""},
      {rightcommand, "RIGHT 600", 1, 0, 0, 511, 1, ""},
      {rightcommand, "RIGHT 1", 1, 511, 0, 511, 1, ""},
      {rightcommand, "RIGHT x", 1, 3, 5, 3, 0, "Not a valid number: x"},
      {rightcommand, "RIGHT -3", 1, 3, 5, 3, 0, "Not a valid number: -3"},
      {leftcommand, "LEFT 600", 1, 0, 0, 0, 1, ""},
      {leftcommand, "LEFT *", 1, 20, 0, 0, 0, ""},
      {leftcommand, "LEFT 0", 1, 20, 0, 0, 0, ""},
      {leftcommand, "LEFT 5", 1, 20, 0, 15, 0, ""},
      {leftcommand, "LEFT", 1, 1, 0, 0, 0, ""},
      {leftcommand, "LEFT 3", 10, 0, 0, -3, 0, ""},
      {leftcommand, "LEFT 20", 10, 0, 0, -9, 1, ""},
      {leftcommand, "LEFT 2x", 1, 4, 5, 4, 0, "Not a valid number: 2x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text + " from " + std::to_string(c.shift));
    make({"a line"}, 1);
    // Beeps are expected per row of the table, so the count starts from zero for each one.
    port.beeps = 0;
    file->verifystart = static_cast<int16_t>(c.verifystart);
    file->vershift = static_cast<int16_t>(c.shift);
    const Outcome out = run(c.handler, c.text);
    EXPECT_EQ(out.rc, c.rc);
    EXPECT_EQ(out.message, c.message);
    EXPECT_EQ(file->vershift, c.after);
    EXPECT_EQ(port.beeps, c.beeps);
    // Shifting is sideways only: the current line stays where make() put it, even after an error.
    EXPECT_EQ(out.line, 1);
  }
}

std::vector<std::string> numbered(int count, int longevery = 0) {
  std::vector<std::string> lines;
  for (int i = 1; i <= count; ++i) {
    std::string text = "line " + std::to_string(i);
    if (longevery > 0 && i % longevery == 0) text += std::string(100, 'x');
    lines.push_back(text);
  }
  return lines;
}

// The line is a number as linenumber() gives it: 0 is Top-of-File, and one more than the last line
// is End-of-File, so 6 in a file of five lines.
struct PageResult {
  int rc;
  int line;
};

PageResult page(ScreenFixture& f, testing::Handler handler, const std::string& text) {
  int position = 0;
  // Moves position past the command word, so that the handler starts at its operands.
  cmdword(text, position);
  Message message;
  const int rc = handler(f.editor, text, position, f.current, message);
  // The screen takes over the file's current line after every command.
  f.screen().view.currentline = f.file().currentline;
  return {rc, linenumber(f.file(), f.file().currentline)};
}

// Both copies of the current line are set; with only one changed, the drawing and the command
// could start from different lines.
void makecurrent(ScreenFixture& f, int number) {
  f.file().currentline = lineat(f.file(), number);
  f.screen().view.currentline = f.file().currentline;
}

// The first row on which the line with the number is drawn, or -1.
int rowshowing(ScreenFixture& f, int number) {
  char prefix[8];
  std::snprintf(prefix, sizeof prefix, "%05d", number);
  for (int row = f.screen().firstfilerow; row <= f.screen().lastfilerow; ++row) {
    if (f.rowtext(row, 0, 5) == prefix) return row;
  }
  // The value lies above every file row, so a line that is not shown fails the callers' lower
  // bound.
  return -1;
}

struct Layout {
  bool scale;
  bool tabline;
  int longevery;
  std::string name;
};

const Layout kLayouts[] = {
    {false, false, 0, "short lines"},
    {true, true, 0, "scale and tab lines"},
    {false, false, 7, "some lines on two rows"},
    {true, true, 5, "scale, tab lines and lines on two rows"},
};

TEST(Paging, APageForwardBringsTheLowestLineToTheTop) {
  for (const Layout& layout : kLayouts) {
    SCOPED_TRACE(layout.name);
    ScreenFixture f(numbered(200, layout.longevery));
    f.screen().view.scaleon = layout.scale;
    f.screen().view.tablineon = layout.tabline;
    makecurrent(f, 30);
    for (int turn = 0; turn < 4; ++turn) {
      SCOPED_TRACE(turn);
      f.draw();
      const LogicalScreen& s = f.screen();
      // s refers to the live screen and changes with the next drawing, so the number is taken
      // before the command runs.
      const int lowest = linenumber(f.file(), s.lastline);
      ASSERT_EQ(page(f, forwardcommand, "FORWARD").rc, 0);
      f.draw();
      if (layout.longevery == 0) {
        EXPECT_EQ(linenumber(f.file(), s.firstline), lowest);
        EXPECT_EQ(s.firstlinerow, s.firstfilerow);
      } else {
        // A line on two rows may cover the current row: the page then falls
        // short by a row, and no line is passed over.
        const int row = rowshowing(f, lowest);
        EXPECT_GE(row, s.firstfilerow);
        EXPECT_LE(row, s.firstfilerow + 1);
      }
    }
  }
}

// The mirror of the forward test: one line stays visible from page to page, here moving from the
// top row to the bottom row.
TEST(Paging, APageBackwardBringsTheTopmostLineToTheBottom) {
  for (const Layout& layout : kLayouts) {
    SCOPED_TRACE(layout.name);
    ScreenFixture f(numbered(200, layout.longevery));
    f.screen().view.scaleon = layout.scale;
    f.screen().view.tablineon = layout.tabline;
    makecurrent(f, 150);
    for (int turn = 0; turn < 4; ++turn) {
      SCOPED_TRACE(turn);
      f.draw();
      const LogicalScreen& s = f.screen();
      const int topmost = linenumber(f.file(), s.firstline);
      ASSERT_EQ(page(f, backwardcommand, "BACKWARD").rc, 0);
      f.draw();
      if (layout.longevery == 0) {
        EXPECT_EQ(linenumber(f.file(), s.lastline), topmost);
        EXPECT_EQ(s.lastlinerow, s.lastfilerow);
      } else {
        const int row = rowshowing(f, topmost);
        // rowshowing() gives the first of a line's rows, so a line on two rows that ends at the
        // very bottom is already found at lastfilerow - 1. The limit leaves one row more for a
        // page that falls short.
        EXPECT_GE(row, s.lastfilerow - 2);
        EXPECT_LE(row, s.lastfilerow);
      }
    }
  }
}

TEST(Paging, TheEndsOfTheFileAndCountMoves) {
  struct Case {
    std::string name;
    int lines;
    int from;
    bool drawn;
    int dspf;
    testing::Handler handler;
    std::string text;
    int rc;
    int line;
  };
  const Case cases[] = {
      {"forward onto End-of-File", 5, 3, true, 1, forwardcommand, "FORWARD", 0, 6},
      {"backward onto Top-of-File", 5, 3, true, 1, backwardcommand, "BACKWARD", 0, 0},
      // Before the first drawing a page is a count of lines.
      {"forward undrawn", 100, 1, false, 1, forwardcommand, "FORWARD", 0, 21},
      {"forward undrawn without labels", 100, 1, false, 0, forwardcommand, "FORWARD", 0, 22},
      {"backward undrawn", 100, 50, false, 1, backwardcommand, "BACKWARD", 0, 30},
      {"forward half", 100, 1, true, 0, forwardcommand, "FORWARD HALF", 0, 11},
      {"forward half in lower case", 100, 1, true, 0, forwardcommand, "forward half", 0, 11},
      {"backward half", 100, 50, true, 0, backwardcommand, "BA HALF", 0, 40},
      {"half to End-of-File", 5, 1, true, 0, forwardcommand, "FORWARD HALF", 1, 6},
      {"half to Top-of-File", 5, 3, true, 0, backwardcommand, "BACKWARD HALF", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScreenFixture f(numbered(c.lines));
    // Set before the drawing, since it changes how many lines make a page.
    f.file().dspf = static_cast<int16_t>(c.dspf);
    makecurrent(f, c.from);
    if (c.drawn) f.draw();
    const PageResult run = page(f, c.handler, c.text);
    EXPECT_EQ(run.rc, c.rc);
    EXPECT_EQ(run.line, c.line);
  }
}

// The 3 is not taken as a count. Each command moves its file's current line, so two equal screens
// are compared instead of one used twice.
TEST(Paging, AnyOtherWordAsksForAPage) {
  ScreenFixture plain(numbered(200));
  ScreenFixture worded(numbered(200));
  for (ScreenFixture* f : {&plain, &worded}) {
    makecurrent(*f, 30);
    f->draw();
  }
  EXPECT_EQ(page(plain, forwardcommand, "FORWARD").line, page(worded, forwardcommand, "FORWARD 3").line);
}

TEST(Paging, LinesDeletedSinceTheDrawingAreNotFollowed) {
  ScreenFixture f(numbered(100));
  makecurrent(f, 30);
  f.draw();
  // The lowest line shown goes before the next drawing.
  LineRecord* lowest = f.screen().lastline;
  // The neighbours on either side are passed and stay in the file. The screen is not drawn again,
  // so the command meets a drawing that no longer matches the file.
  deletelines(f.file(), lowest->previous, lowest->next);
  ASSERT_EQ(checkfile(f.file()), "");
  const PageResult run = page(f, forwardcommand, "FORWARD");
  EXPECT_EQ(run.rc, 0);
  EXPECT_EQ(run.line, 50);   // a count of lines, as before a drawing
}

}  // namespace
}  // namespace ostrel
