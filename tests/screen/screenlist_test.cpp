/*
 * Checks how setscreen divides the physical screen into logical ones and how the division outlives
 * a change of the terminal's size. The operands are turned into rectangles, and the screens made
 * for them take the files of the ring in turn. When screens are freed, their views go back to the
 * files. resizescreens builds the screens again from the last accepted division, falls back to one
 * screen or a notice while the room is too small, and returns to the division once it fits.
 */
#include "screen/screenlist.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devices/display.h"
#include "screen/draw.h"
#include "screenfixture.h"
#include "testfiles.h"

namespace ostrel {
namespace {

using testing::ScreenFixture;

// Edges count from 0 and both ends belong to the screen, so 25 rows of 80 columns are {0, 24, 0,
// 79}.
struct Rect {
  int top, bottom, left, right;
  bool operator==(const Rect&) const = default;
};

// Follows the order of the screen list, so a comparison also checks which screen comes first.
std::vector<Rect> rectangles(const Editor& editor) {
  std::vector<Rect> found;
  for (const auto& s : editor.screens) found.push_back({s->toprow, s->bottomrow, s->leftcolumn, s->rightcolumn});
  return found;
}

int runset(ScreenFixture& f, const std::string& operands, Message& message) {
  // Parsing starts at the beginning of the operands. Position and current are local, so whatever
  // setscreen does with them doesn't reach the fixture.
  int position = 0;
  FileBlock* current = f.current;
  return setscreen(f.editor, operands, position, current, message);
}

TEST(ScreenList, FirstScreenCoversTheDisplay) {
  ScreenFixture f;
  ASSERT_EQ(f.editor.screens.size(), 1u);
  const LogicalScreen& s = f.screen();
  EXPECT_EQ(rectangles(f.editor), (std::vector<Rect>{{0, 24, 0, 79}}));
  EXPECT_EQ(s.cursorclaim, 20);
  EXPECT_EQ(s.file, f.current);
  // The link goes both ways: the screen knows its file, and the file's chain starts with the
  // screen.
  EXPECT_EQ(f.file().screenchain, &s);
  EXPECT_EQ(s.view.currentline, f.file().topoffile);
  EXPECT_EQ(s.display, f.editor.devices.display.get());
  EXPECT_EQ(f.editor.screen.screentext, "1");
}

TEST(ScreenList, SetScreenForms) {
  const std::string lines5 = "Each logical screen must contain at least 5 lines and 20 columns.";
  const std::string outside = "Logical screen dimension is outside physical screen";
  struct Case {
    const char* operands;
    int rc;
    std::string message;
    std::vector<Rect> screens;   // empty: the one screen stays
    const char* screentext;
  };
  // Rows or columns left over go to the first screens: 25 rows in two give 13 and 12, 80 columns
  // in three give 27, 27 and 26. "4 V" just reaches the least width of 20, while "5 V" would give
  // 16 and "6" only 4 rows. DEFINE takes rows, columns, top row and left column, the last two from
  // 1, so "10 40 11 41" is {10, 19, 40, 79}. Short forms such as S, W and D are written out in
  // screentext.
  const Case cases[] = {
      {"2", 0, "", {{0, 12, 0, 79}, {13, 24, 0, 79}}, "2"},
      {"  2  ", 0, "", {{0, 12, 0, 79}, {13, 24, 0, 79}}, "2"},
      {"3 V", 0, "", {{0, 24, 0, 26}, {0, 24, 27, 53}, {0, 24, 54, 79}}, "3 V"},
      {"2 HORIZ", 0, "", {{0, 12, 0, 79}, {13, 24, 0, 79}}, "2 HORIZ"},
      {"4 VERTICAL", 0, "", {{0, 24, 0, 19}, {0, 24, 20, 39}, {0, 24, 40, 59}, {0, 24, 60, 79}}, "4 VERTICAL"},
      {"6", 4, lines5, {}, "1"},
      {"5 V", 5, lines5, {}, "1"},
      {"0", 5, "Invalid number: 0", {}, "1"},
      {"2 X", 5, "Invalid operand: X", {}, "1"},
      {"H", 5, "Invalid operand: H", {}, "1"},
      {"", 5, "Missing operand.", {}, "1"},
      {"SIZE 10 10", 0, "", {{0, 9, 0, 79}, {10, 19, 0, 79}}, "SIZE 10 10"},
      {"S 10 10", 0, "", {{0, 9, 0, 79}, {10, 19, 0, 79}}, "SIZE 10 10"},
      {"SIZE 20 10", 5, "Logical screens exceed physical screen size.", {}, "1"},
      {"SIZE 4", 5, lines5, {}, "1"},
      {"SIZE", 5, "Missing operand.", {}, "1"},
      {"SIZE 10 X", 5, "Invalid number: X", {}, "1"},
      {"WIDTH 40 40", 0, "", {{0, 24, 0, 39}, {0, 24, 40, 79}}, "WIDTH 40 40"},
      {"W 30", 0, "", {{0, 24, 0, 29}}, "WIDTH 30"},
      {"WIDTH 19", 5, lines5, {}, "1"},
      {"WIDTH 40 41", 5, "Logical screens exceed physical screen size.", {}, "1"},
      {"DEFINE 10 40 1 1 10 40 11 41", 0, "", {{0, 9, 0, 39}, {10, 19, 40, 79}}, "DEFINE 10 40 1 1 10 40 11 41"},
      {"D 5 20 21 61", 0, "", {{20, 24, 60, 79}}, "DEFINE 5 20 21 61"},
      {"DEFINE 10 40 1 1 10 40 5 20", 5, "Logical screens overlap.", {}, "1"},
      {"DEFINE 26 40 1 1", 5, outside + ": 26", {}, "1"},
      {"DEFINE 4 40 1 1", 5, lines5, {}, "1"},
      {"DEFINE 10 19 1 1", 5, lines5, {}, "1"},
      {"DEFINE 10 40 0 1", 5, outside + ": 0", {}, "1"},
      {"DEFINE 5 40 22 1", 5, outside + ": 22", {}, "1"},
      {"DEFINE 10 40 1 62", 5, outside + ": 62", {}, "1"},
      {"DEFINE 10 40 20 1", 5, outside, {}, "1"},
      {"DEFINE 10 81 1 1", 5, outside, {}, "1"},
      {"DEFINE 10 40 1", 5, "Missing operand.", {}, "1"},
      {"DEFINE", 5, "Missing operand.", {}, "1"},
      {"DEFINE 10 40 A 1", 5, "Invalid number: A", {}, "1"},
      {"DEFINE 10 99999999999 1 1", 5, outside, {}, "1"},
      {"99999999999", 4, lines5, {}, "1"},
      {"FOO", 5, "Invalid operand: FOO", {}, "1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.operands);
    ScreenFixture f;
    Message message;
    EXPECT_EQ(runset(f, c.operands, message), c.rc);
    EXPECT_EQ(message.str(), c.message);
    // A refused command must leave the one full screen as it was, so an empty list in the table
    // stands for that.
    const std::vector<Rect> expected = c.screens.empty() ? std::vector<Rect>{{0, 24, 0, 79}} : c.screens;
    EXPECT_EQ(rectangles(f.editor), expected);
    EXPECT_EQ(f.editor.screen.screentext, c.screentext);
    // Only an accepted command marks the screens as changed.
    EXPECT_EQ(f.editor.screen.screenschanged, c.rc == 0);
    // Whatever the outcome the physical screen is cleared for the next drawing.
    EXPECT_EQ(f.display().at(0, 0).attribute, 15);
  }
}

TEST(ScreenList, ScreensTakeTheFilesOfTheRingInTurn) {
  ScreenFixture f({"a"});
  FileBlock* first = f.current;
  FileBlock& second = testing::addfile(f.editor, f.current, {"b"}, "second");
  // Adding a file makes it the current one. Going back to the first lets the three screens take
  // "a", "second" and "a" again.
  f.current = first;
  Message message;
  ASSERT_EQ(runset(f, "3", message), 0);
  EXPECT_EQ(f.screen(0).file, first);
  EXPECT_EQ(f.screen(1).file, &second);
  EXPECT_EQ(f.screen(2).file, first);
  // The file's chain holds both of its screens, the one made last first.
  EXPECT_EQ(first->screenchain, &f.screen(2));
  EXPECT_EQ(f.screen(2).nextsamefile, &f.screen(0));
  EXPECT_EQ(testing::linesof(second), std::vector<std::string>{"b"});
}

TEST(ScreenList, CursorStartsOnTheFirstScreensCommandLine) {
  ScreenFixture f;
  // A request left over from before must not outrank the cursor's new place; it is expected to be
  // back at 0 afterwards.
  f.file().cursorrequestpriority = 50;
  Message message;
  ASSERT_EQ(runset(f, "2", message), 0);
  EXPECT_EQ(f.screen(0).cursorclaim, 20);
  EXPECT_EQ(f.screen(1).cursorclaim, 1);
  EXPECT_EQ(f.file().cursorrequestpriority, 0);
  // Row 1 is the command line, and column 4 is the first one after its "===>" arrow.
  EXPECT_EQ(f.file().rememberedcursor.row, 1);
  EXPECT_EQ(f.file().rememberedcursor.column, 4);
  const CursorChoice cursor = f.draw();
  EXPECT_EQ(cursor.row, 1);
  EXPECT_EQ(cursor.column, 4);
}

TEST(ScreenList, AFileKeepsTheViewOfItsFirstScreen) {
  ScreenFixture f({"a", "b", "c"});
  Message message;
  ASSERT_EQ(runset(f, "2", message), 0);
  // Both screens show the same file but stand on different lines, so the line found after
  // freescreens tells whose view was kept.
  f.screen(0).view.currentline = testing::lineat(f.file(), 2);
  f.screen(0).view.scaleon = true;
  f.screen(1).view.currentline = testing::lineat(f.file(), 3);
  freescreens(f.editor);
  EXPECT_TRUE(f.editor.screens.empty());
  EXPECT_EQ(f.file().screenchain, nullptr);
  EXPECT_EQ(f.file().currentline, testing::lineat(f.file(), 2));
  EXPECT_TRUE(f.file().scaleon);
}

TEST(ScreenList, ResizeDividesTheScreenAgain) {
  ScreenFixture f;
  Message message;
  ASSERT_EQ(runset(f, "2", message), 0);

  resizescreens(f.editor, 30, 100, f.current);
  // The division is worked out anew from "2", not stretched: 30 rows give 15 and 15.
  EXPECT_EQ(rectangles(f.editor), (std::vector<Rect>{{0, 14, 0, 99}, {15, 29, 0, 99}}));
  EXPECT_EQ(f.screen(0).rowsegment.size(), 30u);
  EXPECT_TRUE(f.editor.screen.screenschanged);
  f.draw();
  // The second screen starts on row 15 and its command line is one row below its top.
  EXPECT_EQ(f.rowtext(16, 0, 4), "===>");

  // Two screens no longer fit: one, until the terminal is large enough again.
  resizescreens(f.editor, 8, 80, f.current);
  // Eight rows in two would leave 4 each, below the least of 5.
  EXPECT_EQ(rectangles(f.editor), (std::vector<Rect>{{0, 7, 0, 79}}));
  EXPECT_EQ(f.editor.screen.screentext, "1");
  resizescreens(f.editor, 25, 80, f.current);
  // The "2" is remembered although screentext said "1" in the meantime.
  EXPECT_EQ(rectangles(f.editor), (std::vector<Rect>{{0, 12, 0, 79}, {13, 24, 0, 79}}));
  EXPECT_EQ(f.editor.screen.screentext, "2");
}

TEST(ScreenList, TooSmallATerminalShowsANoticeUntilItGrows) {
  ScreenFixture f({"a", "b"});
  f.screen().view.currentline = testing::lineat(f.file(), 2);
  // Four rows are too few even for one screen, so none is left and the notice is written to the
  // display instead.
  resizescreens(f.editor, 4, 80, f.current);
  EXPECT_TRUE(f.editor.screen.toosmall);
  EXPECT_TRUE(f.editor.screens.empty());
  EXPECT_EQ(f.rowtext(0, 0, 35), "Terminal too small: the editor need");
  resizescreens(f.editor, 10, 19, f.current);
  // The notice is chosen by width: the form with the size needs 16 of the 19 columns, and at 15
  // columns only "Too small" is left.
  EXPECT_EQ(f.rowtext(0), "Too small (20x5)   ");
  resizescreens(f.editor, 10, 15, f.current);
  EXPECT_EQ(f.rowtext(0), "Too small      ");

  // Five rows of 20 columns are the smallest size accepted. No screen existed meanwhile, so the
  // line shown must have been kept elsewhere.
  resizescreens(f.editor, 5, 20, f.current);
  EXPECT_FALSE(f.editor.screen.toosmall);
  ASSERT_EQ(f.editor.screens.size(), 1u);
  EXPECT_EQ(f.screen().view.currentline, testing::lineat(f.file(), 2));  // the view came through
  f.draw();
  EXPECT_EQ(f.rowtext(1, 0, 4), "===>");
  EXPECT_EQ(f.rowtext(2, 0, 7), "00002 b");
}

TEST(ScreenList, TheTerminalsResizeReachesTheScreens) {
  ScreenFixture f;
  // The hooks link the terminal's resize to the screens. From here on the test only changes the
  // port's size and calls checkresize, never resizescreens itself.
  installscreenhooks(f.editor);
  Message message;
  ASSERT_EQ(runset(f, "2 V", message), 0);
  f.port.resizeto(30, 100);
  ASSERT_TRUE(checkresize(f.editor));
  EXPECT_EQ(rectangles(f.editor), (std::vector<Rect>{{0, 29, 0, 49}, {0, 29, 50, 99}}));
  EXPECT_EQ(f.screen(0).file, f.current);

  // Too narrow for two, then too small for any, then large again.
  f.port.resizeto(30, 39);
  ASSERT_TRUE(checkresize(f.editor));
  // Two screens would get 19 of the 39 columns, one less than the least width.
  EXPECT_EQ(rectangles(f.editor), (std::vector<Rect>{{0, 29, 0, 38}}));
  f.port.resizeto(4, 39);
  ASSERT_TRUE(checkresize(f.editor));
  EXPECT_TRUE(f.editor.screens.empty());
  f.port.resizeto(25, 80);
  ASSERT_TRUE(checkresize(f.editor));
  // The side-by-side division has come through both the single screen and the time with no
  // screens.
  EXPECT_EQ(rectangles(f.editor), (std::vector<Rect>{{0, 24, 0, 39}, {0, 24, 40, 79}}));
  EXPECT_EQ(f.screen(0).file, f.current);
}

}  // namespace
}  // namespace ostrel

namespace ostrel {
namespace {

// Each logical screen keeps its file and place through a resize, even when
// the current file is not the one the first screen shows.
TEST(ScreenList, AResizeKeepsEachScreensFile) {
  ScreenFixture f({"a"});
  FileBlock* second = f.current;
  // addfile moves second on to the new file, while f.current stays on "a". The screens are then
  // divided with the new file as current, so the first shows it and the second shows "a".
  testing::addfile(f.editor, second, {"b"});
  Message message;
  int position = 0;
  FileBlock* current = second;
  ASSERT_EQ(setscreen(f.editor, "2", position, current, message), 0);
  ASSERT_EQ(f.screen(0).file, second);
  ASSERT_EQ(f.screen(1).file, f.current);

  // Reads the screen list anew at each call, since a resize replaces the screens.
  const auto files = [&f] {
    std::vector<FileBlock*> shown;
    for (const auto& s : f.editor.screens) shown.push_back(s->file);
    return shown;
  };
  // The current file passed in is the second screen's. Dealing the files out again from it would
  // swap the two.
  resizescreens(f.editor, 30, 100, f.current);
  EXPECT_EQ(files(), (std::vector<FileBlock*>{second, f.current}));
  resizescreens(f.editor, 4, 100, f.current);
  ASSERT_TRUE(f.editor.screens.empty());
  // With no screens left and no current file given, the files can only come from what was kept
  // when the screens were freed.
  resizescreens(f.editor, 25, 80, nullptr);
  EXPECT_EQ(files(), (std::vector<FileBlock*>{second, f.current}));
}

}  // namespace
}  // namespace ostrel
