/*
 * Runs the CHANGE command against small files, and the line-level changetext on single strings. A
 * table row gives the command text, the lines, the starting line and the ZONE, TRUNC and HEX
 * settings. The loop builds the file, writes the settings into it, runs changecommand and compares
 * the return code, message, resulting lines and alteration counters. The second table bypasses the
 * command parser and hands a ChangeRule straight to changetext, which shows the counting and
 * truncation rules on their own.
 */
#include "edit/change.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editfixture.h"

namespace ostrel {
namespace {

using testing::linesof;
using testing::Messages;
using Lines = std::vector<std::string>;

class Change : public testing::EditFixture {};

// With no operands after the strings one occurrence on one line is changed; the first operand
// widens the lines, the second the occurrences per line. A refusal leaves the lines as they were:
// 5 for a bad operand, 4 when the old string is not found, 2 when the target is not found.
TEST_F(Change, StringsTargetsCountsZoneAndTrunc) {
  struct Case {
    std::string text;
    Lines lines;
    // Line number the command starts from: 0 is Top-of-File, and one more than the number of lines
    // is End-of-File, so 4 for a file of three lines.
    int from;
    // Columns count from 1 and the limits are inclusive. 511 lies far beyond these short lines, so
    // it leaves them unrestricted.
    int zoneleft, zoneright, trunc;
    bool hex;
    int rc;
    Lines after;
    std::string message;
    Messages infos;
  };
  // Holds 3 + 2 + 1 = 6 a's, so "* *" reports 6 on 3 lines. The target /bab/ stops before its
  // line, which leaves 3 + 2 = 5 on 2 lines.
  const Lines aaa = {"aaa", "a a", "bab"};
  // TRUNC 10 traced: "abcdefgh  KL" with ab changed to Z has 9 columns before KL, so one blank is
  // added and KL stays at column 11. With ten c's, XYZ plus the nine left make 12 columns; two are
  // cut, and the line ends there with 1 occurrence although "*" was asked.
  const Case cases[] = {
      {"C/a/b/", aaa, 1, 1, 511, 511, false, 0, {"baa", "a a", "bab"}, "",
       {"I:1 occurrence changed on 1 line"}},
      {"C/a/b/ * *", aaa, 1, 1, 511, 511, false, 0, {"bbb", "b b", "bbb"}, "",
       {"I:6 occurrences changed on 3 lines"}},
      {"C/a/b/ 2 *", aaa, 2, 1, 511, 511, false, 0, {"aaa", "b b", "bbb"}, "",
       {"I:3 occurrences changed on 2 lines"}},
      {"C/a/b/ /bab/ *", aaa, 1, 1, 511, 511, false, 0, {"bbb", "b b", "bab"}, "",
       {"I:5 occurrences changed on 2 lines"}},
      {"C,a,,", aaa, 1, 1, 511, 511, false, 0, {"aa", "a a", "bab"}, "",
       {"I:1 occurrence changed on 1 line"}},
      {"C /a/b", aaa, 1, 1, 511, 511, false, 0, {"baa", "a a", "bab"}, "",
       {"I:1 occurrence changed on 1 line"}},
      {"C/a", aaa, 1, 1, 511, 511, false, 0, {"aa", "a a", "bab"}, "",
       {"I:1 occurrence changed on 1 line"}},
      // Top-of-File starts at the first line; End-of-File has no line after it.
      {"C/a/b/", aaa, 0, 1, 511, 511, false, 0, {"baa", "a a", "bab"}, "",
       {"I:1 occurrence changed on 1 line"}},
      {"C/a/b/", aaa, 4, 1, 511, 511, false, 2, aaa, "Target line does not follow current line", {}},
      {"C/a/b/ :1", aaa, 2, 1, 511, 511, false, 2, aaa, "Target line does not follow current line", {}},
      {"C/a/b/ /zzz/", aaa, 1, 1, 511, 511, false, 2, aaa, " Target \"zzz\" not found", {}},
      {"C", aaa, 1, 1, 511, 511, false, 5, aaa, "Change: strings both null", {}},
      {"C//", aaa, 1, 1, 511, 511, false, 5, aaa, "Change: strings both null", {}},
      {"C/a/b/ 1 x", aaa, 1, 1, 511, 511, false, 5, aaa, "Not a valid number: x", {}},
      {"C/a/b/ 1 0", aaa, 1, 1, 511, 511, false, 4, aaa, " \"a\" not found. No lines changed", {}},
      {"C/q/b/ *", aaa, 1, 1, 511, 511, false, 4, aaa, " \"q\" not found. No lines changed", {}},
      // An empty old string inserts at the left zone column, where the line reaches it.
      {"C//xy/ 1 3", {"abcdefg"}, 1, 1, 511, 511, false, 0, {"xyxyxyabcdefg"}, "",
       {"I:3 occurrences changed on 1 line"}},
      {"C//xy/ 2 3", {"abcdefg", "ab"}, 1, 5, 511, 511, false, 0, {"abcdxyxyxyefg", "ab"}, "",
       {"I:3 occurrences changed on 1 line"}},
      // An old string ending in a blank matches at the end of a line.
      {"C/x /y/", {"abc x"}, 1, 1, 511, 511, false, 0, {"abc y"}, "",
       {"I:1 occurrence changed on 1 line"}},
      {"C/c  /Q /", {"abc"}, 1, 1, 511, 511, false, 0, {"abQ"}, "",
       {"I:1 occurrence changed on 1 line"}},
      {"C/x /y/", {"abc"}, 1, 1, 511, 511, false, 4, {"abc"}, " \"x \" not found. No lines changed", {}},
      // ZONE 5 10: columns 8 to 11 reach past the zone; column 4 lies before it.
      {"C/abcd/Z/", {"xxxxxxxabcd"}, 1, 5, 10, 511, false, 4, {"xxxxxxxabcd"},
       " \"abcd\" not found. No lines changed", {}},
      {"C/abc/Z/", {"xxxabcdxxxx"}, 1, 5, 10, 511, false, 4, {"xxxabcdxxxx"},
       " \"abc\" not found. No lines changed", {}},
      {"C/abc/Z/", {"xxxxabcxxxx"}, 1, 5, 10, 511, false, 0, {"xxxxZxxxx"}, "",
       {"I:1 occurrence changed on 1 line"}},
      // TRUNC 10: the text beyond column 10 keeps its columns.
      {"C/c/XYZ/", {"abcdefghijKLM"}, 1, 1, 511, 10, false, 0, {"abXYZdefghKLM"}, "",
       {"I:1 occurrence changed on 1 line. 1 line truncated"}},
      {"C/c/XYZ/ 1 *", {"cccccccccc"}, 1, 1, 511, 10, false, 0, {"XYZccccccc"}, "",
       {"I:1 occurrence changed on 1 line. 1 line truncated"}},
      {"C/ab/Z/", {"abcdefgh  KL"}, 1, 1, 511, 10, false, 0, {"Zcdefgh   KL"}, "",
       {"I:1 occurrence changed on 1 line"}},
      {"C/a/b/ 1 *", {"aaaaaaaaaaaa"}, 1, 1, 511, 10, false, 0, {"bbbbbbbbbbaa"}, "",
       {"I:10 occurrences changed on 1 line"}},
      {"C/a/b/ 1 40000", aaa, 1, 1, 511, 511, false, 5, aaa, "Not a valid number: 40000", {}},
      // HEX ON: X'..' strings stand for their bytes.
      {"C/x'41'/x'42'/", {"zAz"}, 1, 1, 511, 511, true, 0, {"zBz"}, "",
       {"I:1 occurrence changed on 1 line"}},
      {"C/x'41'/b/", {"zx'41'z"}, 1, 1, 511, 511, false, 0, {"zbz"}, "",
       {"I:1 occurrence changed on 1 line"}},
      {"C/x'4G'/b/", {"zAz"}, 1, 1, 511, 511, true, 5, {"zAz"}, "Invalid hex constant", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    make(c.lines, c.from);
    // The settings go in after make, because they belong to the file built for this case.
    file->zoneleft = static_cast<int16_t>(c.zoneleft);
    file->zoneright = static_cast<int16_t>(c.zoneright);
    file->trunc = static_cast<int16_t>(c.trunc);
    file->hex = c.hex;
    const Outcome out = run(changecommand, c.text);
    EXPECT_EQ(out.rc, c.rc);
    EXPECT_EQ(out.line, c.from) << "the current line does not move";
    EXPECT_EQ(out.message, c.message);
    EXPECT_EQ(linesof(*file), c.after);
    // The whole list is compared, so a refused command must also leave no informational message
    // behind.
    EXPECT_EQ(takemessages(), c.infos);
    // A successful command counts as one alteration however much it changes: the row with 10
    // occurrences raises both counters by 1 too.
    const int changes = c.rc == 0 ? 1 : 0;
    EXPECT_EQ(file->changessincesave, changes);
    EXPECT_EQ(file->changessinceautosave, changes);
    // Applies to the refused commands as well, which must leave the file just as consistent.
    EXPECT_EQ(checkfile(*file), "");
  }
}

// Calls changetext without a file. "abcdefghij" with i changed to 12345 under TRUNC 10 keeps the 8
// columns before i, and only 12 of the new text still fits.
TEST(ChangeText, TheTailKeepsItsColumnsAndATruncationEndsTheLine) {
  struct Case {
    std::string text;
    // In order: old string, new string, left and right zone column, truncation column, and the
    // most changes to make.
    ChangeRule rule;
    std::string after;
    // Can stay below the limit in the rule: "aaa" allows 5 changes but has 3 to make. The
    // insertion allows 32767 and stops at 5, when the fifth x pushes the a out past column 5.
    int occurrences;
    bool truncated;
  };
  const Case cases[] = {
      // The new text is never matched again.
      {"aaa", {"a", "aa", 1, 511, 511, 5}, "aaaaaa", 3, false},
      // A replacement too long for TRUNC keeps only what fits.
      {"abcdefghij", {"i", "12345", 1, 511, 10, 1}, "abcdefgh12", 1, true},
      // Inserting in front pushes the end of the line out at TRUNC.
      {"a", {"", "x", 1, 511, 5, 32767}, "xxxxx", 5, true},
      {"abc", {"c", "d", 1, 2, 511, 1}, "abc", 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text + " " + std::string(c.rule.from) + "->" + std::string(c.rule.to));
    // changetext edits its argument in place, so it gets a copy of the constant row.
    std::string text = c.text;
    const LineChange change = changetext(text, c.rule);
    EXPECT_EQ(text, c.after);
    EXPECT_EQ(change.occurrences, c.occurrences);
    EXPECT_EQ(change.truncated, c.truncated);
  }
}

}  // namespace
}  // namespace ostrel
