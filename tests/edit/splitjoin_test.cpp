/*
 * Tests splitting a line, joining it with the next one, and the command that picks one of the two
 * by the cursor position. Most tests are tables of Case rows passed to SplitJoin::check, which
 * sets up the file, places the cursor, runs the handler and compares the text, messages, change
 * counts and cursor request. The cursor reaches a command through notecursorline, while the cursor
 * request shows where the cursor is to go afterwards. Its priority tells who made the request:
 * check uses 21, and a command that succeeds at the cursor leaves 70.
 */
#include "edit/splitjoin.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editfixture.h"
#include "screen/cursorrequest.h"
#include "store/linenumbers.h"

namespace ostrel {
namespace {

using testing::lineat;
using testing::linesof;
using testing::Messages;
using Lines = std::vector<std::string>;

constexpr int kNone = -1;

struct Case {
  testing::Handler handler;
  std::string text;
  Lines lines{};
  int from = 1;                // the current line's number
  int trunc = 511;
  int cursorline = kNone;      // the line under the cursor at the end of the turn
  int cursorcolumn = 0;
  int rc = 0;
  Lines after{};
  std::string message{};
  // Messages collected by takemessages, apart from the one in the outcome. A join that spills text
  // succeeds with code 0 and reports it here.
  Messages infos{};
  // A split or join counts as one change, even when a spilling join alters two lines. Refusals set
  // this to 0, as does a split from past the last line, which returns 0 without doing anything.
  int changes = 1;
  int requestline = kNone;     // the cursor request afterwards
  int requestcolumn = 0;
  int requestpriority = 0;
};

class SplitJoin : public testing::EditFixture {
 protected:
  void check(const Case& c) {
    make(c.lines, c.from);
    file->trunc = static_cast<int16_t>(c.trunc);
    // Cleared first, so that a request found after the run comes from this case's cursor or from
    // the command.
    clearcursorrequest(*file);
    if (c.cursorline != kNone) {
      LineRecord* line = lineat(*file, c.cursorline);
      notecursorline(*file, line, static_cast<int16_t>(c.cursorcolumn));
      // Priority 21 marks the request as the one made here. After a refusal it must still be there
      // unchanged; after a success at the cursor the same line and column must carry 70.
      requestcursor(*file, line, static_cast<int16_t>(c.cursorcolumn), 21);
    }
    const Outcome out = run(c.handler, c.text);
    EXPECT_EQ(out.rc, c.rc);
    EXPECT_EQ(out.line, c.from) << "the current line does not move";
    EXPECT_EQ(linesof(*file), c.after);
    EXPECT_EQ(out.message, c.message);
    EXPECT_EQ(takemessages(), c.infos);
    EXPECT_EQ(file->changessincesave, c.changes);
    EXPECT_EQ(file->changessinceautosave, c.changes);
    const LineRecord* request = cursorrequestline(*file);
    // A missing request becomes kNone, so a row that expects none and a row that expects a line
    // use the same comparison. Column and priority are compared only when there is a request to
    // read.
    EXPECT_EQ(request != nullptr ? linenumber(*file, request) : kNone, c.requestline);
    if (request != nullptr) {
      EXPECT_EQ(file->cursorrequestcolumn, c.requestcolumn);
      EXPECT_EQ(file->cursorrequestpriority, c.requestpriority);
    }
    EXPECT_EQ(checkfile(*file), "");
  }
};

TEST_F(SplitJoin, SplitAtAColumnOrAtTheCursor) {
  const Lines line = {"abcdefgh", "next"};
  const Case cases[] = {
      {.handler = splitcommand, .text = "SPLIT 5", .lines = line, .after = {"abcd", "efgh", "next"}},
      {.handler = splitcommand, .text = "SP 20", .lines = line, .after = {"abcdefgh", " ", "next"}},
      {.handler = splitcommand, .text = "SPLIT 9", .lines = line, .after = {"abcdefgh", " ", "next"}},
      {.handler = splitcommand, .text = "SPLIT 8", .lines = line, .after = {"abcdefg", "h", "next"}},
      {.handler = splitcommand, .text = "SPLIT 1", .lines = line, .after = {" ", "abcdefgh", "next"}},
      {.handler = splitcommand, .text = "SPLIT 3", .lines = line, .from = 0, .after = {"ab", "cdefgh", "next"}},
      {.handler = splitcommand, .text = "SPLIT 3", .lines = line, .from = 3, .after = line, .changes = 0},
      {.handler = splitcommand, .text = "SPLIT 0", .lines = line, .rc = 5, .after = line,
       .message = "Invalid split column: \"0\"", .changes = 0},
      {.handler = splitcommand, .text = "SPLIT 5x", .lines = line, .rc = 5, .after = line,
       .message = "Invalid split column: \"5X\"", .changes = 0},
      {.handler = splitcommand, .text = "SPLIT", .lines = line, .rc = 5, .after = line,
       .message = "Unrecognized split function: \"\"", .changes = 0},
      {.handler = splitcommand, .text = "SPLIT cur", .lines = line, .rc = 5, .after = line,
       .message = "Unrecognized split function: \"CUR\"", .changes = 0},
      // At the cursor: the cursor stays where it was.
      {.handler = splitcommand, .text = "SPLIT cursor", .lines = line, .cursorline = 2, .cursorcolumn = 3,
       .after = {"abcdefgh", "ne", "xt"}, .requestline = 2, .requestcolumn = 3, .requestpriority = 70},
      {.handler = splitcommand, .text = "SPLIT CURSOR", .lines = line, .rc = 5, .after = line,
       .message = "Cursor not in a valid field", .changes = 0},
      {.handler = splitcommand, .text = "SPLIT CURSOR", .lines = line, .cursorline = 1, .cursorcolumn = -1,
       .rc = 5, .after = line, .message = "Cursor not in a valid field", .changes = 0, .requestline = 1,
       .requestcolumn = -1, .requestpriority = 21},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text + " from line " + std::to_string(c.from));
    check(c);
  }
}

// A split at the cursor uses up the noted cursor line. The second command is refused although the
// test did nothing to the cursor in between, and the text keeps the result of the first split.
TEST_F(SplitJoin, TheCursorLineIsUsedOnce) {
  make({"abcdef"}, 1);
  // Noting the line is enough for "SPLIT CURSOR" to work; no cursor request is made here.
  notecursorline(*file, lineat(*file, 1), 3);
  EXPECT_EQ(run(splitcommand, "SPLIT CURSOR").rc, 0);
  const Outcome again = run(splitcommand, "SPLIT CURSOR");
  EXPECT_EQ(again.rc, 5);
  EXPECT_EQ(again.message, "Cursor not in a valid field");
  EXPECT_EQ(linesof(*file), (Lines{"ab", "cdef"}));
}

// Without a column the next line follows after one blank. With a column it starts there: "JOIN 6"
// fills abc with blanks up to column 5, while "JOIN 2" keeps only the a and drops bc. At the end
// of the file the code is 5 if a column number was given, otherwise 1, also for CURSOR.
TEST_F(SplitJoin, JoinTheNextLine) {
  const Lines two = {"abc", "def"};
  // TRUNC limits the joined text, not the tail beyond it. In "JOIN 3" with TRUNC 8, columns 3 to 8
  // take six characters: XYZWVU of XYZWVUTS goes in after ab, the tail ij follows, and TS stays on
  // the next line. Without a column, abcdefgh and its blank fill 9 of 10 columns, so one character
  // moves up. A first line that already fills TRUNC is refused.
  const Case cases[] = {
      {.handler = joincommand, .text = "JOIN", .lines = two, .after = {"abc def"}},
      {.handler = joincommand, .text = "JOIN 6", .lines = two, .after = {"abc  def"}},
      {.handler = joincommand, .text = "J 2", .lines = two, .after = {"adef"}},
      {.handler = joincommand, .text = "JOIN", .lines = two, .from = 0, .after = {"abc def"}},
      {.handler = joincommand, .text = "JOIN", .lines = {"abc", "def", "ghi"}, .from = 2, .after = {"abc", "def ghi"}},
      // On the last line: the code 1 shows nothing; with a column it is an error.
      {.handler = joincommand, .text = "JOIN", .lines = two, .from = 2, .rc = 1, .after = two,
       .message = "End of file", .changes = 0},
      {.handler = joincommand, .text = "JOIN 3", .lines = two, .from = 2, .rc = 5, .after = two,
       .message = "End of file", .changes = 0},
      {.handler = joincommand, .text = "JOIN", .lines = {"abc"}, .rc = 1, .after = {"abc"},
       .message = "End of file", .changes = 0},
      // TRUNC 10: what does not fit stays on the next line.
      {.handler = joincommand, .text = "JOIN", .lines = {"abcdefgh", "ijklmn"}, .trunc = 10,
       .after = {"abcdefgh i", "jklmn"}, .infos = {"I:Text spilled"}},
      {.handler = joincommand, .text = "JOIN", .lines = {"abcdefghij", "x"}, .trunc = 10, .rc = 5,
       .after = {"abcdefghij", "x"}, .message = "Cannot join, first line too long", .changes = 0},
      {.handler = joincommand, .text = "JOIN", .lines = {"abcdefghijKL", "x"}, .trunc = 10, .rc = 5,
       .after = {"abcdefghijKL", "x"}, .message = "Cannot join, first line too long", .changes = 0},
      // Text beyond TRUNC follows the joined text: first part, next line, tail.
      {.handler = joincommand, .text = "JOIN 4", .lines = {"abcdefghijKL", "xy"}, .trunc = 10,
       .after = {"abcxyKL"}},
      {.handler = joincommand, .text = "JOIN 3", .lines = {"abcdefghij", "XY"}, .trunc = 8,
       .after = {"abXYij"}},
      {.handler = joincommand, .text = "JOIN 3", .lines = {"abcdefghij", "XYZWVU"}, .trunc = 8,
       .after = {"abXYZWVUij"}},
      {.handler = joincommand, .text = "JOIN 3", .lines = {"abcdefghij", "XYZWVUTS"}, .trunc = 8,
       .after = {"abXYZWVUij", "TS"}, .infos = {"I:Text spilled"}},
      {.handler = joincommand, .text = "JOIN 11", .lines = two, .trunc = 10, .rc = 1, .after = two,
       .message = "Cursor not in a valid field", .changes = 0},
      {.handler = joincommand, .text = "JOIN 0", .lines = two, .rc = 5, .after = two,
       .message = "Invalid join column number: \"0\"", .changes = 0},
      {.handler = joincommand, .text = "JOIN 2b", .lines = two, .rc = 5, .after = two,
       .message = "Invalid join column number: \"2B\"", .changes = 0},
      {.handler = joincommand, .text = "JOIN next", .lines = two, .rc = 5, .after = two,
       .message = "Unrecognized join function: \"NEXT\"", .changes = 0},
      // At the cursor.
      {.handler = joincommand, .text = "JOIN CURSOR", .lines = two, .cursorline = 1, .cursorcolumn = 6,
       .after = {"abc  def"}, .requestline = 1, .requestcolumn = 6, .requestpriority = 70},
      {.handler = joincommand, .text = "JOIN CURSOR", .lines = two, .rc = 3, .after = two,
       .message = "Cursor not in file area", .changes = 0},
      {.handler = joincommand, .text = "JOIN CURSOR", .lines = two, .cursorline = 0, .cursorcolumn = 2,
       .rc = 3, .after = two, .message = "Cursor not in file area", .changes = 0, .requestline = 0,
       .requestcolumn = 2, .requestpriority = 21},
      {.handler = joincommand, .text = "JOIN CURSOR", .lines = two, .cursorline = 2, .cursorcolumn = 2,
       .rc = 1, .after = two, .message = "End of file", .changes = 0, .requestline = 2, .requestcolumn = 2,
       .requestpriority = 21},
      {.handler = joincommand, .text = "JOIN CURSOR", .lines = two, .trunc = 10, .cursorline = 1,
       .cursorcolumn = 12, .rc = 1, .after = two, .message = "Cursor not in a valid field", .changes = 0,
       .requestline = 1, .requestcolumn = 12, .requestpriority = 21},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text + " from line " + std::to_string(c.from));
    check(c);
  }
}

// The end of the text decides: abcdef is split with the cursor in column 6, its last character,
// and joined from column 7 on. The join starts at the cursor, so column 9 leaves two blanks before
// ghi.
TEST_F(SplitJoin, SplitInsideTheTextJoinPastItsEnd) {
  const Lines two = {"abcdef", "ghi"};
  // A line holding a single blank counts as having no text, so the cursor in column 1 joins and
  // the blank disappears. A cursor past the last line or in column -1 is refused with code 3,
  // where "SPLIT CURSOR" gives 5 for column -1.
  const Case cases[] = {
      {.handler = spltjoincommand, .text = "SPLTJOIN", .lines = two, .cursorline = 1, .cursorcolumn = 3,
       .after = {"ab", "cdef", "ghi"}, .requestline = 1, .requestcolumn = 3, .requestpriority = 70},
      {.handler = spltjoincommand, .text = "SPLTJOIN", .lines = two, .cursorline = 1, .cursorcolumn = 6,
       .after = {"abcde", "f", "ghi"}, .requestline = 1, .requestcolumn = 6, .requestpriority = 70},
      {.handler = spltjoincommand, .text = "SPLTJOIN", .lines = two, .cursorline = 1, .cursorcolumn = 7,
       .after = {"abcdefghi"}, .requestline = 1, .requestcolumn = 7, .requestpriority = 70},
      {.handler = spltjoincommand, .text = "SPLTJOIN", .lines = two, .cursorline = 1, .cursorcolumn = 9,
       .after = {"abcdef  ghi"}, .requestline = 1, .requestcolumn = 9, .requestpriority = 70},
      {.handler = spltjoincommand, .text = "SPLTJOIN", .lines = {" ", "x"}, .cursorline = 1, .cursorcolumn = 1,
       .after = {"x"}, .requestline = 1, .requestcolumn = 1, .requestpriority = 70},
      {.handler = spltjoincommand, .text = "SPLTJOIN", .lines = two, .rc = 3, .after = two,
       .message = "Cursor not in file area", .changes = 0},
      {.handler = spltjoincommand, .text = "SPLTJOIN", .lines = two, .cursorline = 3, .cursorcolumn = 1,
       .rc = 3, .after = two, .message = "Cursor not in file area", .changes = 0, .requestline = 3,
       .requestcolumn = 1, .requestpriority = 21},
      {.handler = spltjoincommand, .text = "SPLTJOIN", .lines = two, .cursorline = 1, .cursorcolumn = -1,
       .rc = 3, .after = two, .message = "Cursor not in file area", .changes = 0, .requestline = 1,
       .requestcolumn = -1, .requestpriority = 21},
  };
  for (const Case& c : cases) {
    // The command text is the same in all rows, so the trace names the cursor position instead.
    SCOPED_TRACE("cursor on line " + std::to_string(c.cursorline) + " column " + std::to_string(c.cursorcolumn));
    check(c);
  }
}

}  // namespace
}  // namespace ostrel
