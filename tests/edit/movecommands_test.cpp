/*
 * Checks the commands that move the current line: by count, to either end, to a target, and to a
 * line matching a text. Each table row lays out a file, sets the current line and the options the
 * case needs, runs one handler, then compares the return code, the new line, the returned message
 * and the messages posted on the way. A refused command or a failed search must leave the current
 * line where it was. findmatches, the comparison of one line, is also checked by itself.
 */
#include "edit/movecommands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "targets/points.h"
#include "editfixture.h"

namespace ostrel {
namespace {

using testing::lineat;
using testing::Messages;

const std::vector<std::string> kTen = {"one", "two", "three xyz", "four", "five",
                                       "six", "seven", "eight", "nine", "ten"};
// End-of-File is a position of its own, one past the last line, as 0 is Top-of-File; in an empty
// file it is 1.
constexpr int kEnd = 11;

class Moving : public testing::EditFixture {};

TEST_F(Moving, CountMovesStopAtTheEndsWithTheirCodes) {
  struct Case {
    std::vector<std::string> lines;
    int from;
    testing::Handler handler;
    std::string text;
    int rc;
    int line;
    std::string message;
    Messages infos;
  };
  const std::vector<std::string> none;
  const Case cases[] = {
      {none, 0, upcommand, "UP", 0, 0, "", {}},
      {none, 0, downcommand, "DOWN", 1, 1, "", {}},
      {none, 0, bottomcommand, "BOTTOM", 0, 1, "", {"I:End of File"}},
      {none, 1, topcommand, "TOP", 1, 0, "", {"I:Top of File"}},
      {kTen, 4, upcommand, "UP 0", 0, 4, "", {}},
      {kTen, 4, downcommand, "DOWN 0", 0, 4, "", {}},
      {kTen, 4, downcommand, "DOWN", 0, 5, "", {}},
      {kTen, 4, downcommand, "NEXT3", 0, 7, "", {}},
      {kTen, 4, downcommand, "DOWN 6", 0, 10, "", {}},
      {kTen, 4, downcommand, "DOWN 7", 1, kEnd, "", {}},
      {kTen, 4, downcommand, "DOWN *", 1, kEnd, "", {}},
      {kTen, 4, upcommand, "UP 3", 0, 1, "", {}},
      {kTen, 4, upcommand, "UP *", 0, 0, "", {}},
      {kTen, 4, downcommand, "DOWN -5", 5, 4, "Not a valid number: -5", {}},
      {kTen, 4, upcommand, "UP 5x", 5, 4, "Not a valid number: 5x", {}},
      {kTen, 4, bottomcommand, "BOTTOM", 0, 10, "", {"I:End of File"}},
      {kTen, 4, topcommand, "TOP", 1, 0, "", {"I:Top of File"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    make(c.lines, c.from);
    const Outcome out = run(c.handler, c.text);
    EXPECT_EQ(out.rc, c.rc);
    EXPECT_EQ(out.line, c.line);
    EXPECT_EQ(out.message, c.message);
    EXPECT_EQ(takemessages(), c.infos);
    EXPECT_EQ(checkfile(*file), "");
  }
}

// Unlike DOWN, a target that runs into End-of-File returns 0 and posts a message. Code 2 is a
// target not found, 5 an operand that can't be read.
TEST_F(Moving, LocateAndTheBareTargetForms) {
  struct Case {
    std::string text;
    bool wholeline;   // a bare target: the whole command text is the target
    bool wrap;
    int from;
    int rc;
    int line;
    std::string message;
    Messages infos;
  };
  const Case cases[] = {
      {"3", true, false, 4, 0, 7, "", {}},
      {"12", true, false, 0, 0, kEnd, "", {"I:End of File"}},
      {"-", true, false, 4, 0, 3, "", {}},
      {"+2", true, false, 4, 0, 6, "", {}},
      {":2", true, false, 9, 0, 2, "", {}},
      {"/seven/", true, false, 4, 0, 7, "", {}},
      {"~/e/", true, false, 4, 0, 6, "", {}},
      {"L +99999", false, false, 4, 0, kEnd, "", {"I:End of File"}},
      {"L 0", false, false, 4, 0, 4, "", {}},
      {"L :", false, false, 4, 5, 4, "Missing or unrecognized operand", {}},
      {"L 3x", false, false, 4, 5, 4, "Not a valid number: 3x", {}},
      // A string that occurs only above the current line.
      {"/xyz/", true, false, 5, 2, 5, " Target \"xyz\" not found", {}},
      {"/xyz/", true, true, 5, 0, 3, "", {"I:Wrapped ..."}},
      {"-/ten/", true, false, 5, 2, 5, " Target \"ten\" not found", {}},
      {"-/ten/", true, true, 5, 0, 10, "", {"I:Wrapped ..."}},
      // Only in the current line: the wrapped search comes back to it.
      {"/xyz/", true, true, 3, 0, 3, "", {"I:Wrapped ..."}},
      {"/nowhere/", true, true, 3, 2, 3, " Target \"nowhere\" not found", {"I:Wrapped ..."}},
      {"/one/", true, true, kEnd, 0, 1, "", {"I:Wrapped ..."}},
      // A name not found is no string: there is nothing to wrap for.
      {"L .a", false, true, kEnd, 2, kEnd, "Name not found", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text + (c.wrap ? " wrap" : ""));
    make(kTen, c.from);
    file->wrap = c.wrap;
    const Outcome out = run(locatecommand, c.text, c.wholeline);
    EXPECT_EQ(out.rc, c.rc);
    EXPECT_EQ(out.line, c.line);
    EXPECT_EQ(out.message, c.message);
    EXPECT_EQ(takemessages(), c.infos);
  }
}

TEST_F(Moving, LocateANamedLine) {
  make(kTen, 5);
  Message message;
  int position = 5;
  ASSERT_EQ(setpoint(editor, "POINT .a", position, current, message), 0);
  // The current line is moved away from the named one, so an answer of 5 can't come from a command
  // that did nothing.
  file->currentline = lineat(*file, 9);
  const Outcome out = run(locatecommand, ".a", true);
  EXPECT_EQ(out.rc, 0);
  EXPECT_EQ(out.line, 5);
}

// The operand is compared from the given column, counted from 1. Being too short is judged on the
// whole line: ab fails against abc, yet abcab passes from column 4, where just ab is left to
// compare.
TEST(FindMatch, BlanksMatchAnythingAndUnderscoresOnlyBlanks) {
  struct Case {
    std::string line;
    std::string operand;
    int column;
    bool ignorecase;
    bool matches;
  };
  const Case cases[] = {
      {"abc", "abc", 1, false, true},
      {"abcd", "abc", 1, false, true},
      {"ab", "abc", 1, false, false},       // shorter than the operand
      {"xab", " ab", 1, false, true},       // the blank matches x
      {"a b", "a_b", 1, false, true},
      {"axb", "a_b", 1, false, false},
      {"xxabc", "abc", 3, false, true},
      {"xxabc", "abc", 1, false, false},
      {"abc", "c", 4, false, false},        // the column lies beyond the text
      {"abcab", "abc", 4, false, true},     // past the end nothing more is compared
      {"ABC def", "ABC", 1, true, true},
      {"abc def", "ABC", 1, true, true},
      {"abc def", "ABC", 1, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line + "|" + c.operand + "|" + std::to_string(c.column));
    EXPECT_EQ(findmatches(c.line, c.operand, c.column, c.ignorecase), c.matches);
  }
}

TEST_F(Moving, FindTakesTheTextAfterOneBlank) {
  const std::vector<std::string> lines = {"abc", "  ab", "a b", "axb", "xab", "ABC def", "ab"};
  struct Case {
    std::string text;
    int from;
    bool wrap;
    bool ignorecase;
    int tab;
    int rc;
    int line;
    std::string message;
    Messages infos;
  };
  const Case cases[] = {
      {"FIND  ab", 0, false, false, 1, 0, 5, "", {}},     // a blank, then ab
      {"FIND a_b", 0, false, false, 1, 0, 3, "", {}},
      {"FIND a b", 3, false, false, 1, 0, 4, "", {}},     // the blank matches the x
      {"FIND ab ", 0, false, false, 1, 0, 1, "", {}},     // a trailing blank is kept
      {"F ab ", 1, false, true, 1, 0, 6, "", {}},
      {"FIND abc", 0, false, true, 1, 0, 1, "", {}},
      {"FIND abc", 1, false, true, 1, 0, 6, "", {}},
      {"FIND abc", 1, false, false, 1, 2, 1, "Not found", {}},
      {"FIND abc", 3, true, false, 1, 0, 1, "", {"I:Wrapped ..."}},
      {"FIND abc", 1, true, false, 1, 2, 1, "Not found", {"I:Wrapped ..."}},  // the current line is not looked at
      {"FIND zz", 4, true, false, 1, 2, 4, "Not found", {"I:Wrapped ..."}},
      {"FIND b", 0, false, false, 3, 0, 3, "", {}},       // from the first TABS column
      {"FIND b", 3, false, false, 4, 2, 3, "Not found", {}},  // a column beyond every line
      {"FIND", 0, false, false, 1, 5, 0, "Missing operand", {}},
      {"FIND ", 0, false, false, 1, 5, 0, "Missing operand", {}},
      {"FIND ab", 8, false, false, 1, 2, 8, "Not found", {}},  // from End-of-File
  };
  for (const Case& c : cases) {
    // The brackets make blanks at the end of a command visible in a failure.
    SCOPED_TRACE("[" + c.text + "] from " + std::to_string(c.from));
    make(lines, c.from);
    file->wrap = c.wrap;
    file->caseignore = c.ignorecase;
    file->tabstops[0] = static_cast<int16_t>(c.tab);
    const Outcome out = run(findcommand, c.text);
    EXPECT_EQ(out.rc, c.rc);
    EXPECT_EQ(out.line, c.line);
    EXPECT_EQ(out.message, c.message);
    EXPECT_EQ(takemessages(), c.infos);
  }
}

}  // namespace
}  // namespace ostrel
