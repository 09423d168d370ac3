/*
 * Checks how a screen's rows and columns are computed and how colour requests change display
 * attributes. The layout tests change a setting on the fixture's editor, file or view, call
 * setlayout or setcolumns, and compare the fields this leaves in LogicalScreen. Rows and columns
 * count from 0, and last rows and columns are inclusive. The colour tests look words up as codes,
 * then pass requests to colorarea, which writes to the file's own colours or to attributes the
 * whole editor shares.
 */
#include "screen/layout.h"

#include <gtest/gtest.h>

#include <string>

#include "core/words.h"
#include "screenfixture.h"
#include "store/filering.h"
#include "testfiles.h"

namespace ostrel {
namespace {

using testing::ScreenFixture;

// The first two arguments of rowof are the screen's top and bottom rows. A middle row is the top
// plus half the number of rows, rounded down, plus the offset: 0 + 12 + 2 = 14 on 25 rows, and 13
// + 6 - 1 = 18 on rows 13 to 24.
TEST(Layout, RowOfEachStoredForm) {
  struct Case { RowKind kind; int number; int row; };
  const Case cases[] = {
      {RowKind::Absolute, 4, 4}, {RowKind::FromTop, 3, 3}, {RowKind::FromBottom, -1, 23},
      {RowKind::Middle, 0, 12},  {RowKind::Middle, 2, 14}, {RowKind::Middle, -1, 11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind) * 100 + c.number);
    EXPECT_EQ(rowof(0, 24, c.kind, c.number), c.row);
  }
  // The middle of a lower screen counts from its own top.
  EXPECT_EQ(rowof(13, 24, RowKind::Middle, -1), 18);
}

TEST(Layout, DefaultScreenOfTwentyFiveRows) {
  ScreenFixture f;
  const LogicalScreen& s = f.screen();
  EXPECT_EQ(s.toprow, 0);
  EXPECT_EQ(s.bottomrow, 24);
  EXPECT_EQ(s.commandrow, 1);
  EXPECT_EQ(s.commandcolumn, 4);
  EXPECT_EQ(s.firstfilerow, 2);
  EXPECT_EQ(s.lastfilerow, 22);
  EXPECT_EQ(s.currentrow, 11);
  EXPECT_EQ(s.cursortop, 1);
  EXPECT_EQ(s.cursorbottom, 22);
  // A line that is not shown has a negative row, and the two values differ, so a hidden scale and
  // a hidden tab line never seem to share a row.
  EXPECT_EQ(s.scalerow, -1);
  EXPECT_EQ(s.tabrow, -2);
  EXPECT_EQ(s.prefixfirstcolumn, 0);
  EXPECT_EQ(s.prefixlastcolumn, 4);
  EXPECT_EQ(s.firsttextcolumn, 6);
  EXPECT_EQ(s.lasttextcolumn, 79);
  EXPECT_EQ(s.width, 80);
  EXPECT_EQ(s.rowsegment.size(), 25u);
}

// With dspf 1 the labels take rows 23 and 24. With -1 there are none, yet a command line at the
// top still leaves row 24 out of the file area, while one at the bottom moves onto it.
TEST(Layout, CommandLineAndLabelRows) {
  struct Case { bool top; int dspf; int command, firstfile, lastfile, cursortop, cursorbottom; };
  const Case cases[] = {
      {true, 1, 1, 2, 22, 1, 22},
      {true, -1, 1, 2, 23, 1, 23},
      {false, 1, 22, 1, 21, 1, 22},
      {false, -1, 24, 1, 23, 1, 24},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.top) + " " + std::to_string(c.dspf));
    ScreenFixture f;
    f.editor.settings.cmdlinetop = c.top;
    f.file().dspf = static_cast<int16_t>(c.dspf);
    LogicalScreen& s = f.screen();
    setlayout(s);
    EXPECT_EQ(s.commandrow, c.command);
    EXPECT_EQ(s.firstfilerow, c.firstfile);
    EXPECT_EQ(s.lastfilerow, c.lastfile);
    EXPECT_EQ(s.cursortop, c.cursortop);
    EXPECT_EQ(s.cursorbottom, c.cursorbottom);
  }
}

// The fallback is the exact middle, row 12, not the default setting's row 11. The last file row,
// 22, is still accepted.
TEST(Layout, CurrentLineOutsideTheFileAreaGoesToTheMiddle) {
  struct Case { RowSetting curline; int row; };
  const Case cases[] = {
      {{RowKind::Absolute, 0}, 12},    // the id line
      {{RowKind::Absolute, 1}, 12},    // the command line
      {{RowKind::Absolute, 23}, 12},   // a label row
      {{RowKind::FromBottom, 0}, 12},  // the other label row
      {{RowKind::FromTop, 5}, 5},
      {{RowKind::Absolute, 22}, 22},
  };
  ScreenFixture f;
  LogicalScreen& s = f.screen();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.curline.number);
    s.view.curline = c.curline;
    setlayout(s);
    EXPECT_EQ(s.currentrow, c.row);
  }
}

// With the current line on row 11, m1, m2 and m3 are rows 11, 10 and 9. A scale on the current
// line or outside the file area falls back to one row above the current line. The tab line falls
// back to two rows above it, also when it meets the scale. A fallback row that is outside the file
// area, or already the scale's, hides the line: current row 3 would put the tab line on row 1.
TEST(Layout, ScaleAndTabLineRows) {
  struct Case {
    const char* name;
    RowSetting curline;
    bool scaleon; RowSetting scale;
    bool tabon; RowSetting tab;
    int scalerow, tabrow;
  };
  const RowSetting m1{RowKind::Middle, -1}, m2{RowKind::Middle, -2}, m3{RowKind::Middle, -3};
  const Case cases[] = {
      {"defaults switched on", m1, true, m2, true, m3, 10, 9},
      {"both off", m1, false, m2, false, m3, -1, -2},
      {"scale on the current row moves up", m1, true, m1, false, m3, 10, -2},
      {"scale outside the file area", m1, true, {RowKind::Absolute, 0}, false, m3, 10, -2},
      {"no room above a current line on the first file row", {RowKind::Absolute, 2}, true,
       {RowKind::Absolute, 2}, false, m3, -1, -2},
      {"tab line on the scale row", m1, true, m2, true, m2, 10, 9},
      {"tab line falls back onto the scale row too", m1, true, m3, true, m3, 9, -2},
      {"tab line on the current row", m1, false, m2, true, m1, -1, 9},
      {"tab line fallback outside the file area", {RowKind::Absolute, 3}, false, m2, true,
       {RowKind::Absolute, 3}, -1, -2},
  };
  ScreenFixture f;
  LogicalScreen& s = f.screen();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // One screen serves the whole table, so a case sets all five values; otherwise it would
    // inherit them from the case before.
    s.view.curline = c.curline;
    s.view.scaleon = c.scaleon;
    s.view.scale = c.scale;
    s.view.tablineon = c.tabon;
    s.view.tabline = c.tab;
    setlayout(s);
    EXPECT_EQ(s.scalerow, c.scalerow);
    EXPECT_EQ(s.tabrow, c.tabrow);
  }
}

// One column between prefix and text stays unused: column 5 with the prefix on the left, 74 with
// it on the right.
TEST(Layout, PrefixColumns) {
  struct Case { bool prefix; bool right; int prefixfirst, prefixlast, textfirst, textlast; };
  const Case cases[] = {
      {true, false, 0, 4, 6, 79},
      {true, true, 75, 79, 0, 73},
      {false, false, -1, -1, 0, 79},
  };
  ScreenFixture f;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.prefix) + std::to_string(c.right));
    f.file().prefix = c.prefix;
    f.file().prefixright = c.right;
    setcolumns(f.screen());
    EXPECT_EQ(f.screen().prefixfirstcolumn, c.prefixfirst);
    EXPECT_EQ(f.screen().prefixlastcolumn, c.prefixlast);
    EXPECT_EQ(f.screen().firsttextcolumn, c.textfirst);
    EXPECT_EQ(f.screen().lasttextcolumn, c.textlast);
  }
}

TEST(Layout, SmallestScreenKeepsEveryRowInside) {
  for (bool top : {true, false}) {
    for (int dspf : {1, -1}) {
      SCOPED_TRACE(std::to_string(top) + " " + std::to_string(dspf));
      ScreenFixture f({"a", "b"}, 5, 20);
      f.editor.settings.cmdlinetop = top;
      f.file().dspf = static_cast<int16_t>(dspf);
      LogicalScreen& s = f.screen();
      setlayout(s);
      EXPECT_GE(s.commandrow, 1);
      EXPECT_LE(s.commandrow, 4);
      EXPECT_LE(s.firstfilerow, s.lastfilerow);
      EXPECT_TRUE(s.infilearea(s.currentrow));
      EXPECT_NE(s.currentrow, s.commandrow);
    }
  }
}

// These values come from building the fixture alone, without a setlayout call here. The per-row
// vectors have one entry for each of the 60 rows.
TEST(Layout, SettingUpPutsTheCursorOnTheCommandLine) {
  ScreenFixture f({"a"}, 60, 120);
  LogicalScreen& s = f.screen();
  EXPECT_EQ(s.rowsegment.size(), 60u);
  EXPECT_EQ(s.rowkind.size(), 60u);
  EXPECT_EQ(s.prefixtexts.size(), 60u);
  EXPECT_EQ(f.file().rememberedcursor.row, 1);
  EXPECT_EQ(f.file().rememberedcursor.column, 4);
  EXPECT_TRUE(s.labelsstale);
  EXPECT_EQ(s.setupbottom, 59);
}

// Code 101 means no match. Minimum lengths differ by word: BAC is too short where BACK gives 19,
// and BL fails while BLU and U both give 1.
TEST(Colour, AreaAndColourWordsByTheirAbbreviations) {
  struct Case { bool areas; const char* word; int code; };
  const Case cases[] = {
      {true, "A", 1},        {true, "C", 2},      {true, "CU", 3},     {true, "F", 4},
      {true, "I", 5},        {true, "M", 6},      {true, "P", 7},      {true, "PR", 8},
      {true, "S", 9},        {true, "SH", 10},    {true, "PF", 11},    {true, "T", 12},
      {true, "TO", 13},      {true, "ST", 14},    {true, "BACK", 19},  {true, "BAC", 101},
      {true, "X", 101},      {false, "BLACK", 0}, {false, "BLAC", 101}, {false, "BLU", 1},
      {false, "BL", 101},    {false, "U", 1},     {false, "G", 2},     {false, "C", 3},
      {false, "R", 4},       {false, "M", 5},     {false, "Y", 6},     {false, "W", 7},
      {false, "H", 8},       {false, "N", 9},     {false, "REV", 10},  {false, "BLI", 11},
      {false, "NON", 12},    {false, "PURPLE", 101},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    EXPECT_EQ(lookupword(c.areas ? screenareas() : colournames(), c.word), c.code);
  }
}

// A request holds colour, intensity, blink and video, with -1 for a part not named. An unnamed
// colour is kept, but naming only a colour clears the intensity: 4, then 4 + 8 = 12, then 4 again.
TEST(Colour, RequestsKeepWhatIsNotNamedAndDropIntensityAndBlink) {
  ScreenFixture f;
  FileBlock& file = f.file();
  auto curline = [&] { return file.colours[kCurlineColour]; };
  colorarea(file, area::kCurline, {4, -1, -1, -1});          // RED
  EXPECT_EQ(curline(), 4);
  colorarea(file, area::kCurline, {-1, 8, -1, -1});          // HIGH keeps red
  EXPECT_EQ(curline(), 12);
  colorarea(file, area::kCurline, {4, -1, -1, -1});          // RED again drops the intensity
  EXPECT_EQ(curline(), 4);
  colorarea(file, area::kCurline, {4, 8, 128, -1});          // RED HIGH BLINK
  EXPECT_EQ(curline(), 4 | 8 | 128);

  // Reverse video moves colour 2 into the high hex digit, and normal video moves it back.
  colorarea(file, area::kFilearea, {-1, -1, -1, 1});         // REVVIDEO
  EXPECT_EQ(file.colours[kFileareaColour], 0x20);
  colorarea(file, area::kFilearea, {-1, -1, 0, 0});          // NONE: normal video, same colour
  EXPECT_EQ(file.colours[kFileareaColour], 0x02);
}

TEST(Colour, AreasWithoutAFileAttributeAndTheBackground) {
  ScreenFixture f;
  FileBlock& file = f.file();
  const auto before = file.colours;
  colorarea(file, area::kShadow, {4, -1, -1, -1});
  colorarea(file, 0, {4, -1, -1, -1});
  colorarea(file, 15, {4, -1, -1, -1});
  EXPECT_EQ(file.colours, before);

  // These two areas change the editor's attributes: kMsgline sets the one named error, kStatarea
  // the one named message.
  colorarea(file, area::kMsgline, {6, -1, -1, -1});
  EXPECT_EQ(f.editor.attributes.error, 6);
  colorarea(file, area::kStatarea, {1, 8, 128, -1});
  EXPECT_EQ(f.editor.attributes.message, 1 | 8 | 128);

  // The background is held in the high digit, 1 as 0x10. It joins an area's attribute only when
  // that area is next coloured, 0x10 + 4 = 0x14, or when a new file gets its colours.
  colorarea(file, area::kBackground, {1, -1, -1, -1});       // BLUE
  EXPECT_EQ(f.editor.attributes.background, 0x10);
  EXPECT_EQ(file.colours, before);                           // areas keep their attributes
  colorarea(file, area::kFilearea, {4, -1, -1, -1});
  EXPECT_EQ(file.colours[kFileareaColour], 0x14);
  FileBlock& later = testing::addfile(f.editor, f.current, {"x"}, "later");
  EXPECT_EQ(later.colours[kFileareaColour], 0x1A);
}

TEST(Colour, BackgroundOnAMonochromeDisplayChangesNothing) {
  ScreenFixture f({"a"}, 25, 80, false);
  EXPECT_EQ(f.file().colours[kCmdlineColour], 7);
  colorarea(f.file(), area::kBackground, {1, -1, -1, -1});
  EXPECT_EQ(f.editor.attributes.background, 0);
}

}  // namespace
}  // namespace ostrel
