#include "files/keptbytes.h"

#include <gtest/gtest.h>

#include <random>

#include "core/stringedits.h"

namespace ostrel {
namespace {

// What a line read as raw shows in a byte file: tabs expanded, trailing blanks cut.
std::string shownof(std::string_view raw) {
  std::string shown;
  int32_t kept = 0;
  expandtabsinto(shown, raw, kept);
  shown.erase(shown.find_last_not_of(' ') + 1);
  return shown;
}

// The shown text with its first from replaced by to, as CHANGE makes it.
std::string changedof(std::string_view raw, const std::string& from, const std::string& to) {
  std::string shown = shownof(raw);
  const std::size_t at = shown.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return shown.replace(at, from.size(), to);
}

TEST(KeptBytes, WhatDidNotChangeKeepsItsTabsAndTrailingBlanks) {
  const struct {
    const char* what;
    std::string raw;
    std::string text;  // the changed text
    std::string written;
  } rows[] = {
      {"the end of a TSV row", "FR\t+4852+00220\tEurope/Paris", changedof("FR\t+4852+00220\tEurope/Paris", "Paris", "Paris2"),
       "FR\t+4852+00220\tEurope/Paris2"},
      {"its first field longer", "FR\t+4852+00220\tEurope/Paris", changedof("FR\t+4852+00220\tEurope/Paris", "FR", "FRA"),
       "FRA\t+4852+00220\tEurope/Paris"},
      {"a middle field shorter", "FR\t+4852+00220\tEurope/Paris", changedof("FR\t+4852+00220\tEurope/Paris", "+4852", "+48"),
       "FR\t+48+00220\tEurope/Paris"},
      {"a C line with inner tabs", "int\tcount;\t/* lines */", changedof("int\tcount;\t/* lines */", "count", "total"),
       "int\ttotal;\t/* lines */"},
      {"its comment", "int\tcount;\t/* lines */", changedof("int\tcount;\t/* lines */", "lines", "rows read"),
       "int\tcount;\t/* rows read */"},
      {"a Makefile recipe", "\t$(CC) -c $<\t# compile", changedof("\t$(CC) -c $<\t# compile", "-c", "-O2 -c"),
       "\t$(CC) -O2 -c $<\t# compile"},
      {"trailing blanks", "end;   ", "stop;", "stop;   "},
      {"a trailing tab", "x = 1;\t", "x = 2;", "x = 2;\t"},
      {"text added at the end", "key\t", "key value", "key value\t"},
      {"the text as it was", "a\tb  ", "a       b", "a\tb  "},
      // Typed into the blanks of a tab: that tab is in the change, written as shown.
      {"a tab the change reaches into", "ab\tc", "ab X    c", "ab X    c"},
      {"a tab replaced by blanks of another count", "a\tb", "a   b", "a   b"},
      {"everything changed", "\tx\t", "        y", "\ty\t"},
      {"a blank line", "\t  ", " ", ""},
      {"text typed into a line of blanks and tabs", "\t  ", "        x", "        x"},
      // A piece of a long line that the next piece follows keeps blanks at its end.
      {"a piece ending in blanks", "abc\t", "abX     ", "abX\t"},
      {"a piece ending in blanks, blanks added", "a  ", "a    ", "a    "},
      // A tab-indented line given another indentation gets it as tabs.
      {"indented one stop more", "\tfoo\tbar", "                foo     bar", "\t\tfoo\tbar"},
      {"indented two columns more", "\tfoo\tbar", "          foo     bar", "\t  foo\tbar"},
      {"no indentation left", "\tfoo\tbar", "foo     bar", "foo\tbar"},
      {"indentation of blanks stays blanks", "    a\tb", "      a b", "      a b"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    KeptScratch out;
    EXPECT_EQ(keptbytes(row.raw, row.text, Encoding::Bytes, out), row.written);
  }
}

TEST(KeptBytes, UTF8TabStopsCountColumns) {
  const struct {
    const char* what;
    std::string raw;
    std::string text;
    std::string written;
  } rows[] = {
      {"an accented letter is one column", "caf\u00e9\tx\ty", "caf\u00e9    z       y", "caf\u00e9\tz\ty"},
      {"a wide character two", "\u65e5\u672c\tx\t", "\u65e5\u672c    xy", "\u65e5\u672c\txy\t"},
      // A change inside a character: its bytes are written whole.
      {"one accent for another", "\u00e9\tx", "\u00e8       x", "\u00e8\tx"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    KeptScratch out;
    EXPECT_EQ(keptbytes(row.raw, row.text, Encoding::Utf8, out), row.written);
  }
}

// Random lines of letters, blanks and tabs, each changed somewhere after its indentation by
// a change that moves the rest by whole tab stops: what is written reads back as the text,
// and it begins and ends with bytes of the line as read.
TEST(KeptBytes, WhatIsWrittenReadsBackAsTheText) {
  std::mt19937 random(30);
  auto pick = [&random](std::size_t below) { return static_cast<std::size_t>(random() % below); };
  const std::string alphabet = "ab \t";
  for (int round = 0; round < 3000; ++round) {
    std::string raw;
    const std::size_t length = 1 + pick(40);
    for (std::size_t i = 0; i < length; ++i) raw += alphabet[pick(alphabet.size())];
    const std::string shown = shownof(raw);
    const std::size_t indent = std::min(shown.find_first_not_of(' '), shown.size());
    if (indent == shown.size()) continue;
    const std::size_t at = indent + pick(shown.size() - indent + 1);
    const std::size_t cut = pick(shown.size() - at + 1);
    const std::size_t added = cut + 8 * pick(2);
    std::string text = shown;
    text.replace(at, cut, std::string(added, 'X'));
    text.erase(text.find_last_not_of(' ') + 1);
    if (text.empty()) continue;
    SCOPED_TRACE("raw '" + raw + "', text '" + text + "'");
    KeptScratch out;
    const std::string written(keptbytes(raw, text, Encoding::Bytes, out));
    EXPECT_EQ(shownof(written), text);
    std::size_t start = 0;
    while (start < written.size() && start < raw.size() && written[start] == raw[start]) ++start;
    std::size_t end = 0;
    while (end < written.size() - start && end < raw.size() - start &&
           written[written.size() - 1 - end] == raw[raw.size() - 1 - end]) {
      ++end;
    }
    EXPECT_EQ(written.substr(start, written.size() - start - end).find_first_not_of("X "), std::string::npos)
        << "only the change is written anew";
  }
}

}  // namespace
}  // namespace ostrel
