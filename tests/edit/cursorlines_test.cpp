// The commands that add a line where the cursor stood (SI, SOS LINEADD) and
// RESET of a pending prefix command.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "prefix/savedpending.h"
#include "edit/resetcommand.h"
#include "edit/sicommand.h"
#include "edit/soscommand.h"
#include "editfixture.h"
#include "screen/cursorrequest.h"
#include "store/linerecord.h"

namespace ostrel {
namespace {

using testing::lineat;
using testing::linesof;
using Lines = std::vector<std::string>;

class CursorLines : public testing::EditFixture {
 protected:
  // The turn was handed over with the cursor on line n at the column.
  void cursoron(int n, int16_t column = 3) { notecursorline(*file, lineat(*file, n), column); }
};

TEST_F(CursorLines, SIAddsALineUnderTheFirstNonBlankAndMarksItForStructuredInput) {
  struct Case {
    int line;            // under the cursor
    Lines after;
    int newline;         // the number of the added line
    int column;          // the cursor's column on it
  };
  const Case cases[] = {
      {2, {"one", "   two", " ", "three"}, 3, 4},
      {1, {"one", " ", "   two", "three"}, 2, 1},
      // End-of-File: after the last line; Top-of-File: at the start.
      {4, {"one", "   two", "three", " "}, 4, 1},
      {0, {" ", "one", "   two", "three"}, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    make({"one", "   two", "three"}, 1);
    cursoron(c.line);
    const Outcome out = run(sicommand, "SI");
    EXPECT_EQ(out.rc, 0);
    EXPECT_EQ(linesof(*file), c.after);
    EXPECT_EQ(out.line, c.line == 0 ? 2 : 1) << "the current line does not move";
    EXPECT_EQ(cursorrequestline(*file), lineat(*file, c.newline));
    EXPECT_EQ(file->cursorrequestcolumn, c.column);
    EXPECT_EQ(file->cursorrequestpriority, 70);
    EXPECT_EQ(cursorline(*file), nullptr) << "the line under the cursor serves once";
    EXPECT_TRUE(haspendingprefix(*file));
    EXPECT_EQ(file->marks[0], lineat(*file, c.newline));
    EXPECT_EQ(file->prefixtexts[0], "\a\a\a\a\a");
    EXPECT_EQ(file->changessincesave, 1);
    EXPECT_EQ(checkfile(*file), "");
  }
}

TEST_F(CursorLines, SIRefusals) {
  make({"one", "two"}, 1);
  Outcome out = run(sicommand, "SI");
  EXPECT_EQ(out.rc, 3);
  EXPECT_EQ(out.message, "Cursor not in a valid field");

  cursoron(1);
  ASSERT_EQ(run(sicommand, "SI").rc, 0);
  cursoron(1);
  out = run(sicommand, "SI");
  EXPECT_EQ(out.rc, 4);
  EXPECT_EQ(out.message, "More than one pending prefix command");
  EXPECT_EQ(linesof(*file).size(), 3u);

  // RESET forgets the pending command; SI works again.
  EXPECT_EQ(run(resetcommand, "RESET").rc, 0);
  EXPECT_FALSE(haspendingprefix(*file));
  EXPECT_EQ(file->marks[0], nullptr);
  EXPECT_EQ(file->prefixtexts[0], "     ");
  cursoron(1);
  EXPECT_EQ(run(sicommand, "SI").rc, 0);

  make({"one"}, 1);
  file->readonly = true;
  cursoron(1);
  out = run(sicommand, "SI");
  EXPECT_EQ(out.rc, 12);
  EXPECT_EQ(linesof(*file), (Lines{"one"}));
}

TEST_F(CursorLines, ResetForgetsEveryPartOfAPendingPrefixCommand) {
  make({"one", "two", "three"}, 1);
  // A lone C on line 1 as the prefix commands keep it, shown on the screen.
  file->prefixpending = 1;
  file->prefixtexts = {"C    ", "CC   "};
  file->pendingcount = 3;
  file->pendingcharacter = 'F';
  file->marks[0] = lineat(*file, 1);
  file->marks[1] = lineat(*file, 2);
  file->marks[2] = lineat(*file, 3);
  const Outcome out = run(resetcommand, "RES");
  EXPECT_EQ(out.rc, 0);
  EXPECT_FALSE(haspendingprefix(*file));
  EXPECT_EQ(file->prefixtexts[0], "     ");
  EXPECT_EQ(file->prefixtexts[1], "     ");
  EXPECT_EQ(file->pendingcount, 0);
  EXPECT_EQ(file->pendingcharacter, ' ');
  for (int slot = 0; slot < 3; ++slot) EXPECT_EQ(file->marks[static_cast<std::size_t>(slot)], nullptr);
  EXPECT_EQ(linesof(*file), (Lines{"one", "two", "three"}));
  EXPECT_FALSE(file->changed());
}

TEST_F(CursorLines, SosLineaddAddsABlankLineAfterTheCursorLine) {
  make({"one", "two"}, 1);
  cursoron(2);
  Outcome out = run(soscommand, "SOS LINEADD");
  EXPECT_EQ(out.rc, 0);
  EXPECT_EQ(linesof(*file), (Lines{"one", "two", " "}));
  EXPECT_EQ(cursorrequestline(*file), lineat(*file, 3));
  EXPECT_EQ(file->cursorrequestcolumn, 1);
  EXPECT_EQ(file->cursorrequestpriority, 70);
  EXPECT_EQ(file->changessincesave, 1);
  // The line under the cursor stays for the turn: a second LINEADD adds after it again.
  EXPECT_EQ(run(soscommand, "sos linea").rc, 0);
  EXPECT_EQ(linesof(*file), (Lines{"one", "two", " ", " "}));
  EXPECT_EQ(checkfile(*file), "");

  forgetcursorline(*file);
  out = run(soscommand, "SOS LINEADD");
  EXPECT_EQ(out.rc, 3);
  EXPECT_EQ(out.message, "Cursor not in file area.");

  for (const char* text : {"SOS", "SOS LINE", "SOS TABCMDX", "SOS TAB"}) {
    SCOPED_TRACE(text);
    out = run(soscommand, text);
    EXPECT_EQ(out.rc, 5);
    EXPECT_EQ(out.message, "Invalid operand");
  }
  EXPECT_EQ(linesof(*file).size(), 4u);
}

}  // namespace
}  // namespace ostrel
