/*
 * Checks how a row of buffer cells becomes the characters a terminal shows. A cell is first turned
 * into its drawn form, which depends on its neighbours because a wide character needs the cell to
 * its right, and that form is then turned into glyphs. Incomplete or unprintable cells become a
 * blank or the placeholder U+2026, so that the row keeps its columns.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devices/terminal/cellglyphs.h"

namespace ostrel::terminal {
namespace {

constexpr uint8_t kAttr = 0x1E;

// These helpers give their cells the same attribute, which lets drawn() check that replacing a
// cell keeps its colours.
Cell byte(uint8_t b) { return {b, kAttr, CellKind::Byte}; }
Cell character(char32_t c) { return {c, kAttr, CellKind::Char}; }
Cell follow() { return {0, kAttr, CellKind::Follow}; }
Cell cut() { return {0, kAttr, CellKind::Cut}; }
// The value is an index into the list of clusters, not a code point.
Cell cluster(uint32_t n) { return {n, kAttr, CellKind::Cluster}; }

// Draws a row as the terminal does: each cell's drawn form, then its glyphs.
std::u32string drawn(const std::vector<Cell>& row, const std::vector<std::string>& clusters, std::size_t marks = 4) {
  std::u32string out;
  // Carries from one cell to the next whether a wide character was just drawn; a right half counts
  // as covered only then.
  bool afterwide = false;
  for (std::size_t c = 0; c < row.size(); ++c) {
    bool wide = false;
    // The last column has no right neighbour, so a wide character there gets a null pointer and
    // cannot be drawn whole.
    const Cell form = drawnform(row[c], c + 1 < row.size() ? &row[c + 1] : nullptr, afterwide, clusters, wide);
    EXPECT_EQ(form.attribute, kAttr);  // whatever is drawn keeps the cell's colours
    afterwide = wide;
    const std::u32string glyphs = glyphsof(form, clusters, marks);
    out += glyphs.empty() ? U"|" : glyphs;  // | marks a cell the character before covers
  }
  return out;
}

TEST(CellGlyphs, EachKindAsTheTerminalDrawsIt) {
  // By index: a narrow letter with a mark, a wide character with a mark, a mark alone, and a
  // letter with five marks.
  const std::vector<std::string> clusters = {"e\xCC\x81", "\xE4\xB8\xAD\xCC\x81", "\xCC\x81", "a\xCC\x81\xCC\x82\xCC\x83\xCC\x84\xCC\x85"};
  struct Case {
    const char* what;
    std::vector<Cell> row;
    std::u32string shown;
  };
  // With the default limit of four marks, cluster 3 loses its fifth, U+0305. A mark with no base
  // character gets a blank to stand on, so it does not join the glyph to its left. Index 9 is
  // beyond the four clusters and must give the placeholder rather than read past the list.
  const Case cases[] = {
      {"bytes are code page 437 glyphs", {byte('a'), byte(0x82), byte(0xC9), byte(0)}, U"a\u00E9\u2554 "},
      {"characters are their code points", {character(0xE9), character(0xDF)}, U"\u00E9\u00DF"},
      {"a wide character covers its right half", {character(0x4E2D), follow(), byte('x')}, U"\u4E2D|x"},
      {"a wide character without its right half is the placeholder", {character(0x4E2D), byte('x')}, U"\u2026x"},
      {"a wide character in the last column", {byte('x'), character(0x4E2D)}, U"x\u2026"},
      {"a right half without its character is a blank", {byte('x'), follow()}, U"x "},
      {"a cut character is the placeholder", {cut(), byte('x')}, U"\u2026x"},
      {"a character with a combining mark", {cluster(0), byte('x')}, U"e\u0301x"},
      {"a wide one with a mark", {cluster(1), follow()}, U"\u4E2D\u0301|"},
      {"a wide cluster without its right half", {cluster(1), byte('x')}, U"\u2026x"},
      {"a mark alone stands on a blank", {cluster(2), character(0x301)}, U" \u0301 \u0301"},
      {"marks beyond what a cell holds are left out", {cluster(3)}, U"a\u0301\u0302\u0303\u0304"},
      {"a cluster not in the list", {cluster(9)}, U"\u2026"},
      {"a code point that cannot be printed", {character(0x85)}, U"\u2026"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(drawn(c.row, clusters), c.shown);
  }
}

}  // namespace
}  // namespace ostrel::terminal
