/*
 * Runs the column searches and the in-place string edits over small inputs with known answers.
 * Most inputs sit in tables, and a loop passes each row to the routine under test and compares the
 * result. The checks are EXPECT macros, so a failing row does not stop the later ones, and
 * SCOPED_TRACE tells which row failed.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/stringedits.h"
#include "targets/textsearch.h"

namespace ostrel {
namespace {

TEST(TextSearch, FindAndSkipInBothDirections) {
  enum Routine { Findfwd, Findback, Skipfwd, Skipback };
  struct Case { Routine routine; std::string pattern, text; int start, column; };
  // Columns count from 0 and -1 means no column was found. Skips step one column at a time, not a
  // pattern length: "ab" in "ababx" from 0 gives 1, where "ba" stands. Skipping back for "ab" in
  // "xab" from 9 begins at column 1, the last place the pattern fits, and ends at 0.
  const Case cases[] = {
      {Findfwd, "ab", "xxabxab", 0, 2},   {Findfwd, "ab", "xxabxab", 3, 5},
      {Findfwd, "ab", "xxabxab", 6, -1},  {Findfwd, "ab", "xxabxab", -4, 2},
      {Findfwd, "", "abc", 0, -1},        {Findfwd, "abcd", "abc", 0, -1},
      {Findfwd, "abc", "abc", 0, 0},      {Findfwd, "q", "abc", 0, -1},
      {Findback, "ab", "xxabxab", 6, 5},  {Findback, "ab", "xxabxab", 4, 2},
      {Findback, "ab", "xxabxab", 1, -1}, {Findback, "ab", "xxabxab", 99, 5},
      {Findback, "ab", "xxabxab", -1, -1}, {Findback, "", "abc", 2, -1},
      {Skipfwd, "a", "aaab", 0, 3},       {Skipfwd, "a", "aaaa", 0, -1},
      {Skipfwd, "ab", "ababx", 0, 1},     {Skipfwd, "a", "baaa", 1, -1},
      {Skipfwd, "", "abc", 2, 2},         {Skipfwd, "abcd", "abc", 1, 1},
      {Skipfwd, "a", "aab", 9, -1},
      {Skipback, "a", "baaa", 3, 0},      {Skipback, "a", "aaaa", 3, -1},
      {Skipback, "ab", "xab", 9, 0},      {Skipback, "a", "abc", -1, -1},
      {Skipback, "", "abc", 1, 1},        {Skipback, "abcd", "abc", 7, 7},
  };
  for (const Case& c : cases) {
    // The routine prints as its enum number, 0 for Findfwd up to 3 for Skipback.
    SCOPED_TRACE("routine " + std::to_string(c.routine) + " '" + c.pattern + "' in '" + c.text +
                 "' from " + std::to_string(c.start));
    int column = 0;
    switch (c.routine) {
      case Findfwd: column = findfwd(c.pattern, c.text, c.start); break;
      case Findback: column = findback(c.pattern, c.text, c.start); break;
      case Skipfwd: column = skipfwd(c.pattern, c.text, c.start); break;
      case Skipback: column = skipback(c.pattern, c.text, c.start); break;
    }
    EXPECT_EQ(column, c.column);
  }
}

TEST(StringEdits, PadAndFindTabs) {
  std::string padded = "ab";
  padright(padded, 5);
  EXPECT_EQ(padded, "ab   ");
  // A width below the present length of 5 must not cut the text.
  padright(padded, 3);
  EXPECT_EQ(padded, "ab   ");
  EXPECT_TRUE(hastab("a\tb"));
  EXPECT_FALSE(hastab("a b"));
}

TEST(StringEdits, TabsExpandToEveryEighthColumnWithin511Characters) {
  struct Case { std::string given, expanded; int kept; };
  const Case cases[] = {
      {"a\tb", "a       b", 0},
      {"\t", "        ", 0},
      {"abcdefgh\tx", "abcdefgh        x", 0},
      {"abc", "abc", 0},
      // 500 characters, a tab, then 4: the tab's 4 blanks would make 508: they fit.
      {std::string(500, 'x') + "\tyyyy", std::string(500, 'x') + "    yyyy", 0},
      // 505 characters, a tab, then 4: its 7 blanks would make 516, so it stays a tab.
      {std::string(505, 'x') + "\tyyyy", std::string(505, 'x') + "\tyyyy", 1},
      // A text already over the limit keeps every tab and loses nothing.
      {std::string(600, 'x') + "\t\t", std::string(600, 'x') + "\t\t", 2},
  };
  for (const Case& c : cases) {
    // The size tells apart the long rows, whose first 20 characters are the same.
    SCOPED_TRACE(c.given.substr(0, 20) + " of " + std::to_string(c.given.size()));
    std::string text = c.given;
    int32_t kept = 0;
    expandtabs(text, kept);
    EXPECT_EQ(text, c.expanded);
    EXPECT_EQ(kept, c.kept);
    // The explicit type is needed because 511 is an int and size() is not.
    EXPECT_LE(text.size(), std::max<std::size_t>(511, c.given.size()));
  }
}

}  // namespace
}  // namespace ostrel
