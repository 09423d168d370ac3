#include "edit/columncommands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editfixture.h"

namespace ostrel {
namespace {

using testing::linesof;
using testing::Messages;
using Lines = std::vector<std::string>;

// The file's settings a case runs under.
struct Settings {
  // Counts from 1 and may lie past the end of the line or outside the zone.
  int pointer = 1;
  int zoneleft = 1;
  int zoneright = 511;
  // Last column the commands may fill. What lies beyond it keeps its columns, so a shorter line is
  // padded with blanks up to here.
  int trunc = 511;
  bool upper = false;   // CASE UPPER
  // Lets a column target be found on another line than the current one.
  bool stream = false;
  // Matters for a column target only together with stream; alone it leaves the search as it is.
  bool wrap = false;
};

// What a case leaves behind.
struct Expected {
  int rc = 0;
  // Rows for an empty file leave this out, as the empty default is what they expect.
  Lines after{};
  // Expected even when the pointer does not move: a row that starts with another pointer must
  // repeat it here, or the default 1 fails.
  int pointer = 1;
  int line = 1;          // the current line's number
  std::string message{};
  Messages infos{};
  // One for a command that changes text, even when it also removes whole lines. Rows that change
  // nothing must say 0.
  int changes = 1;       // rise of the alteration counters
};

struct Case {
  // The function that is called; the command word in text does not select it.
  testing::Handler handler;
  std::string text;
  Lines lines;
  int from;              // the current line's number before
  Settings settings;
  Expected expected;
};

class ColumnCommands : public testing::EditFixture {
 protected:
  // Takes a row through one command. Everything is compared on every row, so an insertion that
  // moved the pointer or a locate that altered a line fails as well.
  void check(const Case& c) {
    // Must come before the settings, which are written into the file it builds.
    make(c.lines, c.from);
    file->columnpointer = static_cast<int16_t>(c.settings.pointer);
    file->zoneleft = static_cast<int16_t>(c.settings.zoneleft);
    file->zoneright = static_cast<int16_t>(c.settings.zoneright);
    file->trunc = static_cast<int16_t>(c.settings.trunc);
    // The file stores the opposite of the row's setting: CASE UPPER means casemixed is false.
    file->casemixed = !c.settings.upper;
    file->stream = c.settings.stream;
    file->wrap = c.settings.wrap;
    const Outcome out = run(c.handler, c.text);
    const Expected& e = c.expected;
    EXPECT_EQ(out.rc, e.rc);
    EXPECT_EQ(linesof(*file), e.after);
    EXPECT_EQ(file->columnpointer, e.pointer);
    EXPECT_EQ(out.line, e.line);
    EXPECT_EQ(out.message, e.message);
    EXPECT_EQ(takemessages(), e.infos);
    // Both counters must agree with the one expected number; neither may rise without the other.
    EXPECT_EQ(file->changessincesave, e.changes);
    EXPECT_EQ(file->changessinceautosave, e.changes);
    EXPECT_EQ(checkfile(*file), "");
  }
};

// The three commands differ past the end of a line and in how they read their text. At column 10
// of "xyz" CINSERT appends directly, giving "xyzabc", while CREPLACE fills "abc" with six blanks
// so that its text starts at column 10. CREPLACE stores an underscore as it is; COVERLAY turns it
// into a blank, and a blank in its text keeps the character below.
TEST_F(ColumnCommands, InsertReplaceAndOverlayAtTheColumnPointer) {
  const Lines xyz = {"xyz"};
  const Lines digits = {"12345"};
  // Worked rows: "CI abcde" on "123456789" under TRUNC 10 makes 14 columns, of which "abcde12345"
  // stays. "COV  x" at column 2 has the text " x", so the 2 is kept and the 3 becomes x. "CR x  "
  // at column 3 of "abcde" overwrites c, d and e, and the blanks left at the end are dropped,
  // giving "abx". A pointer outside the zone is no error: the return code is 0 and nothing
  // changes.
  const Case cases[] = {
      {cinsertcommand, "CI abc", xyz, 1, {}, {.after = {"abcxyz"}}},
      {cinsertcommand, "CI abc", xyz, 1, {.pointer = 10}, {.after = {"xyzabc"}, .pointer = 10}},
      {cinsertcommand, "CI abc", xyz, 1, {.pointer = 2}, {.after = {"xabcyz"}, .pointer = 2}},
      // One blank ends the word; the others belong to the text.
      {cinsertcommand, "CI  ab", xyz, 1, {}, {.after = {" abxyz"}}},
      {cinsertcommand, "CI", xyz, 1, {},
       {.rc = 5, .after = xyz, .message = "No text specified on CINSERT command", .changes = 0}},
      {cinsertcommand, "CI ", xyz, 1, {},
       {.rc = 5, .after = xyz, .message = "No text specified on CINSERT command", .changes = 0}},
      // Outside the zone, or in an empty file, nothing happens.
      {cinsertcommand, "CI abc", xyz, 1, {.pointer = 2, .zoneleft = 5, .zoneright = 10},
       {.after = xyz, .pointer = 2, .changes = 0}},
      {cinsertcommand, "CI abc", xyz, 1, {.pointer = 12, .zoneleft = 5, .zoneright = 10},
       {.after = xyz, .pointer = 12, .changes = 0}},
      {cinsertcommand, "CI abc", {}, 0, {}, {.line = 0, .changes = 0}},
      // Top of File works on the first line, End of File on the last; neither moves.
      {cinsertcommand, "CI >", {"a", "b"}, 0, {}, {.after = {">a", "b"}, .line = 0}},
      {cinsertcommand, "CI >", {"a", "b"}, 3, {}, {.after = {"a", ">b"}, .line = 3}},
      // TRUNC 10: the line stays within 10 columns.
      {cinsertcommand, "CI abcde", {"123456789"}, 1, {.trunc = 10},
       {.after = {"abcde12345"}, .infos = {"I:Truncated"}}},
      {cinsertcommand, "CI abcde", {"123456789"}, 1, {.pointer = 8, .trunc = 10},
       {.after = {"1234567abc"}, .pointer = 8, .infos = {"I:Truncated"}}},
      {cinsertcommand, "CI 12345678", {"abc"}, 1, {.pointer = 9, .trunc = 10},
       {.after = {"abc1234567"}, .pointer = 9, .infos = {"I:Truncated"}}},
      // Text beyond TRUNC keeps its columns, and its case.
      {cinsertcommand, "CI x", {"abcdefghijklm"}, 1, {.trunc = 10, .upper = true},
       {.after = {"XABCDEFGHIklm"}, .infos = {"I:Truncated"}}},
      {cinsertcommand, "CI abc", xyz, 1, {.upper = true}, {.after = {"ABCXYZ"}}},

      {creplacecommand, "CR xyz", {"abc"}, 1, {.pointer = 10}, {.after = {"abc      xyz"}, .pointer = 10}},
      {creplacecommand, "CR a_c", digits, 1, {.pointer = 2}, {.after = {"1a_c5"}, .pointer = 2}},
      {creplacecommand, "CR x  ", {"abcde"}, 1, {.pointer = 3}, {.after = {"abx"}, .pointer = 3}},
      {creplacecommand, "CR abcdef", digits, 1, {.pointer = 8, .trunc = 10},
       {.after = {"12345  abc"}, .pointer = 8, .infos = {"I:Truncated"}}},
      {creplacecommand, "CR xy", {"abcdefghijKLM"}, 1, {.pointer = 9, .trunc = 10},
       {.after = {"abcdefghxyKLM"}, .pointer = 9}},
      {creplacecommand, "CR", digits, 1, {},
       {.rc = 5, .after = digits, .message = "No text specified on CREPLACE command", .changes = 0}},
      {creplacecommand, "CR q", digits, 1, {.pointer = 6, .zoneright = 5},
       {.after = digits, .pointer = 6, .changes = 0}},

      {coverlaycommand, "COV a_c", digits, 1, {.pointer = 2}, {.after = {"1a c5"}, .pointer = 2}},
      {coverlaycommand, "COV  x", digits, 1, {.pointer = 2}, {.after = {"12x45"}, .pointer = 2}},
      {coverlaycommand, "COV ab cd", digits, 1, {.pointer = 7, .trunc = 10},
       {.after = {"12345 ab c"}, .pointer = 7, .infos = {"I:Truncated"}}},
      {coverlaycommand, "COV q", digits, 1, {.upper = true}, {.after = {"Q2345"}}},
      {coverlaycommand, "COV", digits, 1, {},
       {.rc = 5, .after = digits, .message = "No text specified on COVERLAY command", .changes = 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    check(c);
  }
}

// To the right the column at the pointer goes and the target column stays; to the left the target
// column goes and the one at the pointer stays. So in "abcdef" CD /e/ from column 2 removes b, c
// and d, and CD -2 from column 5 removes c and d and leaves the pointer on 3, where e now stands.
TEST_F(ColumnCommands, DeleteFromTheColumnPointerToTheTarget) {
  const Lines letters = {"abcdef"};
  // From column 3, CD /x/ cuts the first line to "ab", removes "ghij" and leaves "xno" of the
  // third. That line is then number 2 and current, with the pointer at column 1.
  const Lines three = {"abcdef", "ghij", "klmxno"};
  // Under TRUNC 5, CD 2 at column 2 of "abcdefghij" turns "abcde" into "ade" and two blanks, so
  // that f stays at column 6. "CD *" ends with the zone: with the right zone column at 4 only c
  // and d go.
  const Case cases[] = {
      {cdeletecommand, "CD", letters, 1, {.pointer = 2}, {.after = {"acdef"}, .pointer = 2}},
      {cdeletecommand, "CD 3", letters, 1, {.pointer = 2}, {.after = {"aef"}, .pointer = 2}},
      // Top of File works on the first line, as CINSERT does.
      {cdeletecommand, "CD", letters, 0, {.pointer = 2}, {.after = {"acdef"}, .pointer = 2, .line = 0}},
      {cdeletecommand, "CD", {}, 0, {.pointer = 2}, {.pointer = 2, .line = 0, .changes = 0}},
      {cdeletecommand, "CD *", letters, 1, {.pointer = 3, .zoneright = 4}, {.after = {"abef"}, .pointer = 3}},
      {cdeletecommand, "CD /e/", letters, 1, {.pointer = 2}, {.after = {"aef"}, .pointer = 2}},
      // To the left: from the target up to the pointer, which ends on the target.
      {cdeletecommand, "CD -2", letters, 1, {.pointer = 5}, {.after = {"abef"}, .pointer = 3}},
      {cdeletecommand, "CD -/b/", letters, 1, {.pointer = 5}, {.after = {"aef"}, .pointer = 2}},
      {cdeletecommand, "CD -*", letters, 1, {.pointer = 3}, {.after = {"cdef"}, .pointer = 1}},
      // Past the end of the line there is nothing to delete.
      {cdeletecommand, "CD 3", {"abc"}, 1, {.pointer = 10}, {.after = {"abc"}, .pointer = 10, .changes = 0}},
      {cdeletecommand, "CD 0", letters, 1, {.pointer = 2}, {.after = letters, .pointer = 2, .changes = 0}},
      // Text beyond TRUNC keeps its columns.
      {cdeletecommand, "CD 2", {"abcdefghij"}, 1, {.pointer = 2, .trunc = 5},
       {.after = {"ade  fghij"}, .pointer = 2}},
      {cdeletecommand, "CD /z/", letters, 1, {.pointer = 2},
       {.rc = 2, .after = letters, .pointer = 2, .message = " Column target \"z\" not found", .changes = 0}},
      {cdeletecommand, "CD :x", letters, 1, {.pointer = 2},
       {.rc = 5, .after = letters, .pointer = 2, .message = "Not a valid number: x", .changes = 0}},
      // STREAM ON: the target on a later line; the line between goes, the two are not joined.
      {cdeletecommand, "CD /x/", three, 1, {.pointer = 3, .stream = true},
       {.after = {"ab", "xno"}, .pointer = 1, .line = 2}},
      {cdeletecommand, "CD /x/", {"abcdef", "klmxno"}, 1, {.pointer = 3, .stream = true},
       {.after = {"ab", "xno"}, .pointer = 1, .line = 2}},
      // ... and on an earlier line: from the target to the end of its line.
      {cdeletecommand, "CD -/x/", {"abcxef", "ghij", "klmnop"}, 3, {.pointer = 4, .stream = true},
       {.after = {"abc", "nop"}, .pointer = 4, .line = 1}},
  };
  for (const Case& c : cases) {
    // The same command text occurs in several rows, so the first line is added to tell them apart.
    // The check for no lines must come first, because front() on an empty vector is undefined.
    SCOPED_TRACE(c.text + " on " + (c.lines.empty() ? std::string("no lines") : c.lines.front()));
    check(c);
  }
}

// The table compares only the lines that remain. Here the line removed as a whole must be kept for
// recovery.
TEST_F(ColumnCommands, LinesDeletedBetweenGoToTheRecoverList) {
  make({"abcdef", "ghij", "klmxno"}, 1);
  // Without STREAM the target x, which stands on the third line, would not be found from the
  // first.
  file->stream = true;
  file->columnpointer = 3;
  EXPECT_EQ(run(cdeletecommand, "CD /x/").rc, 0);
  // Stops here on an empty list, since the next line reads through the pointer.
  ASSERT_NE(editor.recoverhead, nullptr);
  // The head is the line between, not one of the pieces cut from the first and last lines.
  EXPECT_EQ(editor.recoverhead->text(), "ghij");
  EXPECT_EQ(checkrecoverlist(editor), "");
}

// Without a target CLOCATE moves one column to the right. Numbers after a colon count from the
// left zone column: with the zone starting at 3, ":5" is column 3 + 5 - 1 = 7. The targets "*" and
// "-*" go one column outside the zone, to 21 for a right edge of 20 and to 1 for a left edge of 2.
// A target that is not found leaves both line and pointer where they were.
TEST_F(ColumnCommands, LocateMovesThePointerAndWithStreamTheLine) {
  const Lines one = {"abcxef"};
  const Lines below = {"abc", "def", "gxi", "jkl"};
  // The wrap message comes with the search, not with success: the row for /q/ expects it together
  // with return code 2.
  const Case cases[] = {
      {clocatecommand, "CL", one, 1, {.pointer = 3}, {.after = one, .pointer = 4, .changes = 0}},
      {clocatecommand, "CL 3", one, 1, {}, {.after = one, .pointer = 4, .changes = 0}},
      {clocatecommand, "CL -2", one, 1, {.pointer = 5}, {.after = one, .pointer = 3, .changes = 0}},
      {clocatecommand, "CL :5", one, 1, {.zoneleft = 3}, {.after = one, .pointer = 7, .changes = 0}},
      {clocatecommand, "CL *", one, 1, {.zoneright = 20}, {.after = one, .pointer = 21, .changes = 0}},
      {clocatecommand, "CL -*", one, 1, {.pointer = 4, .zoneleft = 2}, {.after = one, .pointer = 1, .changes = 0}},
      {clocatecommand, "CL /x/", one, 1, {}, {.after = one, .pointer = 4, .changes = 0}},
      {clocatecommand, "CL /x/", below, 1, {},
       {.rc = 2, .after = below, .message = " Column target \"x\" not found", .changes = 0}},
      // STREAM ON: the next line with an x becomes current.
      {clocatecommand, "CL /x/", below, 1, {.stream = true},
       {.after = below, .pointer = 2, .line = 3, .changes = 0}},
      {clocatecommand, "CL /x/", below, 4, {.stream = true},
       {.rc = 2, .after = below, .line = 4, .message = " Column target \"x\" not found", .changes = 0}},
      // With WRAP ON as well, once more from the other end of the file.
      {clocatecommand, "CL /x/", below, 4, {.stream = true, .wrap = true},
       {.after = below, .pointer = 2, .line = 3, .infos = {"I:Wrapped ..."}, .changes = 0}},
      {clocatecommand, "CL -/x/", below, 1, {.stream = true, .wrap = true},
       {.after = below, .pointer = 2, .line = 3, .infos = {"I:Wrapped ..."}, .changes = 0}},
      {clocatecommand, "CL /q/", below, 2, {.stream = true, .wrap = true},
       {.rc = 2, .after = below, .line = 2, .message = " Column target \"q\" not found",
        .infos = {"I:Wrapped ..."}, .changes = 0}},
      // WRAP alone does not wrap a column target.
      {clocatecommand, "CL /x/", below, 4, {.wrap = true},
       {.rc = 2, .after = below, .line = 4, .message = " Column target \"x\" not found", .changes = 0}},
      {clocatecommand, "CL :", one, 1, {},
       {.rc = 5, .after = one, .message = "Missing or unrecognized operand", .changes = 0}},

      {cfirstcommand, "CF", one, 1, {.pointer = 9, .zoneleft = 5, .zoneright = 20},
       {.after = one, .pointer = 5, .changes = 0}},
      {clastcommand, "CLA", one, 1, {.pointer = 9, .zoneleft = 5, .zoneright = 20},
       {.after = one, .pointer = 20, .changes = 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text + " from line " + std::to_string(c.from));
    check(c);
  }
}

}  // namespace
}  // namespace ostrel
