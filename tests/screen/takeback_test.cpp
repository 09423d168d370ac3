/*
 * Exercises carrying typed screen rows back into a file: takeback() for rows that show existing
 * lines, takeinput() for the blank rows of input mode. Each test fills a ScreenFixture, sets the
 * file's limits, calls draw() to lay lines out on rows, types at screen positions, then compares
 * the file's lines, messages and counters. Draw comes before typing because the typed position has
 * a meaning only through the drawn layout. Text starts at screen column 6, so on a line's first
 * row, with an unshifted view, file column = screen column - 5.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "screen/cursorrequest.h"
#include "screen/draw.h"
#include "screen/screenlist.h"
#include "screenfixture.h"
#include "store/linestore.h"
#include "store/pieces.h"
#include "testfiles.h"

namespace ostrel {
namespace {

using testing::lineat;
using testing::linesof;
using testing::ScreenFixture;
using Lines = std::vector<std::string>;

// Reads the queue without emptying it, so texts posted earlier on the same editor come back again;
// error messages are skipped.
std::vector<std::string> infos(const Editor& editor) {
  std::vector<std::string> texts;
  for (const PostedMessage& m : editor.messages.queue) {
    if (!m.error) texts.push_back(m.text);
  }
  return texts;
}

TEST(TakeBack, TypedRowReplacesTheLineCutAtTruncAndUpperCased) {
  ScreenFixture f({"abc", "keep"});
  f.file().trunc = 8;
  f.file().casemixed = false;
  f.draw();                             // line 1 on row 12
  // Screen column 9 is file column 4, so the row reads "abcdefghijk", 11 columns; TRUNC 8 keeps
  // the first eight.
  f.type(12, 9, "defghijk");
  Message message;
  EXPECT_EQ(takeback(f.screen(), 12, 10, message), 0);
  EXPECT_EQ(linesof(f.file()), (Lines{"ABCDEFGH", "keep"}));
  EXPECT_EQ(infos(f.editor), (std::vector<std::string>{"1 line truncated"}));
  EXPECT_EQ(f.file().changessinceautosave, 1);
  EXPECT_EQ(f.file().changessincesave, 1);
  EXPECT_EQ(checkfile(f.file()), "");
  // The cursor stood on the line: the file asks for it there next time.
  EXPECT_EQ(cursorrequestline(f.file()), lineat(f.file(), 1));
  // Screen column 10 gives file column 10 - 6 + 1 = 5.
  EXPECT_EQ(f.file().cursorrequestcolumn, 5);
  EXPECT_EQ(f.file().cursorrequestpriority, 21);
  EXPECT_EQ(f.file().rememberedcursor.row, 12);
  EXPECT_EQ(f.file().rememberedcursor.column, 10);
  EXPECT_EQ(f.file().homeposition.row, 11);
  EXPECT_EQ(f.file().homeposition.column, 6);
}

TEST(TakeBack, SeveralCutLinesAreCountedAndUntypedLinesKept) {
  ScreenFixture f({"aaaa", "bbbb", "cccc"});
  f.file().trunc = 4;
  f.draw();
  // Column 10 is file column 5, one past TRUNC 4: all that was typed is cut and the text stays
  // equal, yet the line counts as truncated and as changed.
  f.type(12, 10, "xy");
  f.type(14, 10, "z");
  Message message;
  EXPECT_EQ(takeback(f.screen(), 1, 4, message), 0);
  EXPECT_EQ(linesof(f.file()), (Lines{"aaaa", "bbbb", "cccc"}));
  EXPECT_EQ(infos(f.editor), (std::vector<std::string>{"2 lines truncated"}));
  EXPECT_EQ(f.file().changessinceautosave, 2);
  // On the command line the cursor names no line.
  EXPECT_EQ(cursorrequestline(f.file()), nullptr);
}

TEST(TakeBack, TypedTextThatWouldCutAPieceOfALongerLineRefusesThatLineOnly) {
  ScreenFixture f({"ab", "aaaa", "bbbb"});
  Message message;
  for (const int n : {2, 3}) {
    LineRecord* line = lineat(f.file(), n);
    std::string text(line->text());
    LineForm form;
    if (n == 2) form.linebreak = LineBreak::Joined;
    form.continues = n == 3;
    ASSERT_EQ(replaceline(f.file(), text, line, message, &form), 0);
  }
  f.file().trunc = 4;  // the pieces are full at TRUNC
  f.draw();
  f.type(12, 8, "c");   // line 1, column 3
  f.type(13, 10, "z");  // past TRUNC on the first piece: refused
  f.type(14, 6, "B");   // inside the second piece
  // The return code reports the refused line, but rows 12 and 14 are still taken back; the refusal
  // posts no truncation message.
  EXPECT_EQ(takeback(f.screen(), 1, 4, message), kPieceCutRc);
  EXPECT_EQ(message.str(), kPieceCutMessage);
  EXPECT_EQ(linesof(f.file()), (Lines{"abc", "aaaa", "Bbbb"}));
  EXPECT_TRUE(infos(f.editor).empty());
  EXPECT_EQ(checkfile(f.file()), "");

  // Text that an insert pushed beyond the last column shown (here VERIFY's end) is not
  // read back: on a piece that refuses the line too.
  f.file().trunc = 511;
  f.file().verifyend = 4;
  f.draw();
  // Imitates inserting "z" before "aaaa": the last "a" lands in file column 5, past VERIFY's end
  // at 4. TRUNC is 511 here, so it plays no part, and the "z" must not reach the line either.
  f.type(13, 6, "zaaa");
  f.type(13, 10, "a");
  message.clear();
  EXPECT_EQ(takeback(f.screen(), 1, 4, message), kPieceCutRc);
  EXPECT_EQ(message.str(), kPieceCutMessage);
  EXPECT_EQ(linesof(f.file()), (Lines{"abc", "aaaa", "Bbbb"}));
}

TEST(TakeBack, ContinuationRowsAndTheShownWindow) {
  std::string text(200, 'a');
  ScreenFixture f({text});
  f.file().currentline = lineat(f.file(), 1);
  f.screen().view.currentline = f.file().currentline;
  f.draw();                             // rows 11, 12 and 13
  // The first row holds 80 - 6 = 74 columns and continuation rows start at screen column 0, so
  // this is file column 75, index 74.
  f.type(12, 0, "X");
  // 74 + 80 + 45 = 199 columns come before this cell: "Y" replaces the last character and "Z"
  // lengthens the line.
  f.type(13, 45, "YZ");                 // file columns 200 and 201
  Message message;
  EXPECT_EQ(takeback(f.screen(), 13, 46, message), 0);
  std::string expected = text;
  expected[74] = 'X';
  expected[199] = 'Y';
  expected += "Z";
  EXPECT_EQ(linesof(f.file()), Lines{expected});
  // Two rows down from the line's first row, so 160 + 46 + 1 - 6 = 201, the column of the "Z".
  EXPECT_EQ(f.file().cursorrequestcolumn, 2 * 80 + 46 + 1 - 6);
  EXPECT_EQ(f.screen().firstline, lineat(f.file(), 0));
  EXPECT_EQ(f.screen().lastline, f.file().endoffile);

  // With the view shifted, typing lands on the shifted columns and the rest stays.
  ScreenFixture g({"0123456789"});
  g.file().vershift = 4;                // the row shows from file column 5
  g.draw();
  // Screen column 6 now stands for file column 5, so "45" is replaced and the four columns hidden
  // on the left survive.
  g.type(12, 6, "ab");
  EXPECT_EQ(takeback(g.screen(), 1, 4, message), 0);
  EXPECT_EQ(linesof(g.file()), Lines{"0123ab6789"});
}

TEST(TakeBack, ARecordReplacedOnOneScreenIsNotLeftBehindOnAnother) {
  Lines lines;
  for (int i = 1; i <= 20; ++i) lines.push_back("line " + std::to_string(i));
  ScreenFixture f(lines);
  Message message;
  int position = 0;
  FileBlock* current = f.current;
  ASSERT_EQ(setscreen(f.editor, "2", position, current, message), 0);
  f.screen(0).view.currentline = lineat(f.file(), 6);
  f.screen(1).view.currentline = lineat(f.file(), 9);  // rows 15-18 hold lines 6-9
  f.draw();
  ASSERT_EQ(f.screen(1).firstline, lineat(f.file(), 6));
  const int row = f.screen(0).currentrow;
  f.type(row, 6, "LINE");
  f.screen(1).rowchanged.assign(f.screen(1).rowchanged.size(), 0);  // typed on the upper screen only
  EXPECT_EQ(takeback(f.screen(0), row, 6, message), 0);
  // lineat() looks the record up afresh, so these comparisons fail if a screen still holds the
  // pointer to the replaced record.
  EXPECT_EQ(f.screen(1).firstline, lineat(f.file(), 6));
  EXPECT_EQ(f.screen(1).firstline->text(), "LINE 6");
  EXPECT_EQ(f.screen(0).view.currentline, lineat(f.file(), 6));
  EXPECT_EQ(takeback(f.screen(1), 1, 4, message), 0);
  EXPECT_EQ(checkfile(f.file()), "");
}

TEST(TakeInput, TypedRowsBecomeLinesAfterTheCurrentLine) {
  ScreenFixture f({"one", "two", "three"});
  f.file().currentline = lineat(f.file(), 2);
  f.screen().view.currentline = f.file().currentline;
  f.file().inputmode = true;
  f.editor.screen.inputactive = true;
  f.draw();                             // current line on row 11, input rows from 12
  f.type(12, 6, "first");
  f.type(14, 6, "third");
  Message message;
  EXPECT_EQ(takeinput(f.screen(), 14, 11, message), 0);
  // Row 13 was left blank between two typed rows and becomes an empty line, keeping the spacing.
  EXPECT_EQ(linesof(f.file()), (Lines{"one", "two", "first", "", "third", "three"}));
  // The last line added becomes the current one: 2 + 3 = 5.
  EXPECT_EQ(f.file().currentline, lineat(f.file(), 5));
  EXPECT_EQ(f.screen().view.currentline, f.file().currentline);
  EXPECT_EQ(checkfile(f.file()), "");
  EXPECT_FALSE(f.editor.screen.inputactive);
  // Three lines added in one call count as one change.
  EXPECT_EQ(f.file().changessincesave, 1);
  EXPECT_EQ(f.file().homeposition.row, 12);
}

TEST(TakeInput, CaseTruncAndShiftedView) {
  ScreenFixture f({"top"});
  f.file().currentline = lineat(f.file(), 1);
  f.screen().view.currentline = f.file().currentline;
  f.file().inputmode = true;
  f.file().casemixed = false;
  f.file().verifystart = 3;             // typed text starts at file column 3
  f.file().trunc = 8;
  f.draw();
  f.type(12, 6, "abcdefgh");
  Message message;
  EXPECT_EQ(takeinput(f.screen(), 1, 4, message), 0);
  // Two blanks fill file columns 1 and 2, leaving six of TRUNC's eight columns for the typed text.
  EXPECT_EQ(linesof(f.file()), (Lines{"top", "  ABCDEF"}));
  EXPECT_EQ(infos(f.editor), (std::vector<std::string>{" 1 line truncated"}));
}

TEST(TakeInput, NothingTypedAddsNothing) {
  ScreenFixture f({"one"});
  f.file().inputmode = true;
  f.editor.screen.inputactive = true;
  f.draw();
  Message message;
  EXPECT_EQ(takeinput(f.screen(), 12, 6, message), 0);
  EXPECT_EQ(linesof(f.file()), Lines{"one"});
  // Unlike a call that adds lines, this one leaves input active; the cursor standing on an input
  // row does not by itself make an empty line.
  EXPECT_TRUE(f.editor.screen.inputactive);
  EXPECT_EQ(f.file().changessincesave, 0);
}

}  // namespace
}  // namespace ostrel
