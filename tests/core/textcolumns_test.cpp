#include "core/textcolumns.h"

#include <gtest/gtest.h>

#include <string>

namespace ostrel {
namespace {

constexpr Encoding U = Encoding::Utf8;
constexpr Encoding B = Encoding::Bytes;

// "a", e acute, CJK zhong, e + combining acute, "b": columns 0, 1, 2-3, 4, 5.
const std::string kMixed = "a\xC3\xA9\xE4\xB8\xAD" "e\xCC\x81" "b";

TEST(TextColumns, ValidatesUtf8) {
  struct Case {
    std::string text;
    std::size_t bad;
  };
  const Case cases[] = {
      {"plain ascii text", std::string::npos},
      {kMixed, std::string::npos},
      {"ok\xC3", 2},                  // cut short
      {"\xC0\xAF", 0},                // overlong slash
      {"x\xE0\x80\xAF", 1},           // overlong in three bytes
      {"\xED\xA0\x80", 0},            // a surrogate
      {"ab\xF4\x90\x80\x80", 2},      // above U+10FFFF
      {"caf\xE9", 3},                 // Latin-1, not UTF-8
      {"\xF0\x9F\x98\x80 smile", std::string::npos},
  };
  for (const Case& c : cases) EXPECT_EQ(firstbadutf8(c.text), c.bad) << c.text;
}

TEST(TextColumns, CountsColumnsAsTheTerminalShows) {
  EXPECT_EQ(textwidth(kMixed, U), 6);
  EXPECT_EQ(textwidth(kMixed, B), static_cast<int>(kMixed.size()));
  EXPECT_EQ(textwidth("\xCC\x81x", U), 2);  // a mark with nothing before it is a column of its own
  EXPECT_EQ(textwidth("a\tb", U), 3);
}

TEST(TextColumns, RangesNeverCutACharacter) {
  struct Case {
    int first, last;
    std::string inner, outer;
  };
  const Case cases[] = {
      {0, 6, kMixed, kMixed},
      {1, 2, "\xC3\xA9", "\xC3\xA9"},
      {2, 3, "", "\xE4\xB8\xAD"},              // half of the wide character
      {3, 5, "e\xCC\x81", "\xE4\xB8\xAD" "e\xCC\x81"},
      {1, 4, "\xC3\xA9\xE4\xB8\xAD", "\xC3\xA9\xE4\xB8\xAD"},
      {5, 9, "b", "b"},
      {7, 9, "", ""},
  };
  for (const Case& c : cases) {
    const ByteRange in = innerrange(kMixed, c.first, c.last, U);
    const ByteRange out = outerrange(kMixed, c.first, c.last, U);
    EXPECT_EQ(kMixed.substr(in.begin, in.size()), c.inner) << c.first << "-" << c.last;
    EXPECT_EQ(kMixed.substr(out.begin, out.size()), c.outer) << c.first << "-" << c.last;
  }
}

TEST(TextColumns, MapsColumnsAndOffsets) {
  EXPECT_EQ(columnoffset(kMixed, 3, U), 3u);   // the right half of the wide character: its start
  EXPECT_EQ(columnoffset(kMixed, 4, U), 6u);
  EXPECT_EQ(columnoffset(kMixed, 40, U), kMixed.size());
  EXPECT_EQ(columnof(kMixed, 4, U), 2);        // a byte inside the wide character
  EXPECT_EQ(columnof(kMixed, 9, U), 5);
  EXPECT_EQ(fitbytes(kMixed, 3, U), 3u);       // the wide character does not fit in column 3
}

TEST(TextColumns, PadsToColumns) {
  std::string text = "\xC3\xA9";
  padright(text, 4, U);
  EXPECT_EQ(text, "\xC3\xA9   ");
}

}  // namespace
}  // namespace ostrel
