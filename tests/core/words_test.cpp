/*
 * Runs tables of cases through the small text routines that command parsing rests on. The reading
 * routines take a position by reference and move it past what they read, so calls can follow one
 * another along a line; abbrev and lookupword then match a word against names, and the case and
 * trim routines change a string in place. A trace names the failing row.
 */
#include "core/words.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "core/abbrev.h"

namespace ostrel {
namespace {

TEST(Words, WordRoutinesLeaveThePositionBehindWhatTheyRead) {
  enum Routine { Next, Command, Skipblanks, Skipword };
  struct Case { Routine routine; std::string text; int start; std::string word; int position; };
  // cmdword skips blanks and gives a run of letters in upper case, or else a single character, so
  // "  next5" yields NEXT and leaves position 6 at the operand 5. nextword reads up to the next
  // blank and keeps the case.
  const Case cases[] = {
      {Command, "c/a/b/", 0, "C", 1},
      {Command, "3", 0, "3", 1},
      {Command, "  next5", 0, "NEXT", 6},
      {Command, "NEXT3", 0, "NEXT", 4},
      {Command, "L2", 0, "L", 1},
      {Command, "  ", 0, "", 2},
      {Command, "", 0, "", 0},
      {Command, "\xe4x", 0, "\xe4", 1},        // a byte from 128 up is no letter
      {Command, "quit", 99, "", 4},            // a position past the end is brought back
      {Command, "quit", -3, "QUIT", 4},
      {Next, "  Alpha beta", 0, "Alpha", 7},
      {Next, "Alpha beta", 5, "beta", 10},
      {Next, "tab\there x", 0, "tab\there", 8}, // a tab does not separate words
      {Next, "abc   ", 3, "", 6},
      {Next, "abc", 3, "", 3},
      {Skipblanks, "   x", 0, "", 3},
      {Skipblanks, "x", 5, "", 1},
      {Skipword, "abc def", 1, "", 3},
      {Skipword, "abc", 0, "", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text + " from " + std::to_string(c.start));
    int position = c.start;
    // The skip routines return nothing, so the word stays empty for their rows.
    std::string word;
    switch (c.routine) {
      case Next: word = nextword(c.text, position); break;
      case Command: word = cmdword(c.text, position); break;
      case Skipblanks: skipblanks(c.text, position); break;
      case Skipword: skipword(c.text, position); break;
    }
    EXPECT_EQ(word, c.word);
    EXPECT_EQ(position, c.position);
  }
}

TEST(Words, AbbreviationsNeedTheMinimumAndStayInsideTheName) {
  struct Case { std::string typed, name; int minimum; bool matches; };
  // The typed word must be a prefix of the name, in the same case and at least minimum long. A
  // word with a blank in it fails even when it equals the name.
  const Case cases[] = {
      {"ZON", "ZONE", 1, true},     {"Z", "ZONE", 1, true},        {"ZONE", "ZONE", 1, true},
      {"ZONES", "ZONE", 1, false},  {"SA", "SAVE", 3, false},      {"SAV", "SAVE", 3, true},
      {"zon", "ZONE", 1, false},    {"", "ZONE", 0, true},         {"", "ZONE", 1, false},
      {"A B", "A B", 1, false},     {"AB", "A", 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed + " / " + c.name);
    EXPECT_EQ(abbrev(c.typed, c.name, c.minimum), c.matches);
  }
}

TEST(Words, LookupTakesTheFirstMatchingRowInTableOrder) {
  constexpr std::array<CommandEntry, 5> table{{
      {"DOWN", 1, 10}, {"DELETE", 3, 11}, {"/", 0, 12}, {"SAVE", 3, 13}, {"SET", 3, 14}}};
  struct Case { std::string word; int code; };
  // 101 is the answer for no match. "D" fits DOWN, which stands first, while "DE" fits neither
  // DOWN nor the minimum 3 of DELETE. "/" also takes words that go on after it, but an empty word
  // finds nothing despite its minimum 0.
  const Case cases[] = {
      {"D", 10},   {"DEL", 11},  {"DE", 101},  {"/abc", 12}, {"/", 12},
      {"SAV", 13}, {"SA", 101},  {"SET", 14},      {"", 101},    {"DOWNS", 101},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    EXPECT_EQ(lookupword(table, c.word), c.code);
  }
}

TEST(Words, CaseConversionAndTrimmingTouchOnlyWhatTheySay) {
  std::string text = "aZ09 \xe4\xc4{";
  upcase(text);
  EXPECT_EQ(text, "AZ09 \xe4\xc4{");
  lowcase(text);
  EXPECT_EQ(text, "az09 \xe4\xc4{");

  std::string every;
  // Three rounds of 256 bytes less one make 767, which is 95 groups of eight and a tail of 7, so
  // both whole groups and a remainder are converted.
  for (int round = 0; round < 3; ++round) {
    for (int byte = 0; byte < 256; ++byte) every.push_back(static_cast<char>(byte));
  }
  every.pop_back();  // not a multiple of eight
  std::string upper = every;
  upcase(upper);
  for (std::size_t i = 0; i < every.size(); ++i) {
    const char c = every[i];
    ASSERT_EQ(upper[i], c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c) << i;
  }

  struct Case { std::string given, right, left; };
  // Only blanks are trimmed; a tab at either end stays.
  const Case cases[] = {{"  a b  ", "  a b", "a b  "}, {"    ", "", ""}, {"", "", ""},
                        {"\ta\t", "\ta\t", "\ta\t"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.given);
    std::string right = c.given, left = c.given;
    rtrim(right);
    ltrim(left);
    EXPECT_EQ(right, c.right);
    EXPECT_EQ(left, c.left);
  }
}

}  // namespace
}  // namespace ostrel
