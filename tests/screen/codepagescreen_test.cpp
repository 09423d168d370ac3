// A byte file in a code page on the screen: its bytes drawn as the code page's
// characters, taken back byte for byte, and code page 437 drawn as BYTES is.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/codepages.h"
#include "devices/screenbuffer.h"
#include "keyfixture.h"
#include "devices/pckeys.h"
#include "screen/draw.h"
#include "screen/powertype.h"
#include "store/linestore.h"
#include "testfiles.h"

namespace ostrel {
namespace {

using testing::KeyFixture;
using testing::linesof;
using Lines = std::vector<std::string>;

constexpr int kRow = 12;
constexpr int kText = 6;

// Every byte, 64 to a line so that each line fits on its row, byte n in cell
// n; a blank stands for NUL (a NUL typed over reads back as a blank, in any
// encoding).
Lines everybyte() {
  Lines lines(4);
  for (int byte = 0; byte < 256; ++byte) {
    lines[static_cast<std::size_t>(byte / 64)].push_back(byte == 0 ? ' ' : static_cast<char>(byte));
  }
  return lines;
}

std::vector<Cell> drawn(const Lines& lines, CodePage page) {
  KeyFixture f(lines);
  f.editor.devices.utf8locale = true;
  f.file().codepage = page;
  f.draw();
  std::vector<Cell> cells;
  for (int row = kRow; row < kRow + 4; ++row) {
    for (int column = kText; column < kText + 64; ++column) cells.push_back(f.display().at(row, column));
  }
  return cells;
}

TEST(CodePageScreen, Cp437IsDrawnAsBytes) {
  KeyFixture bytes(everybyte());
  bytes.draw();
  std::vector<Cell> plain;
  for (int row = kRow; row < kRow + 4; ++row) {
    for (int column = kText; column < kText + 64; ++column) plain.push_back(bytes.display().at(row, column));
  }
  EXPECT_EQ(drawn(everybyte(), CodePage::Cp437), plain);
}

TEST(CodePageScreen, CharactersAboveAsciiAreTheirCodePoints) {
  struct Case {
    CodePage page;
    uint8_t byte;
    CellKind kind;
    char32_t character;
  };
  const Case cases[] = {
      {CodePage::Latin1, 0xE4, CellKind::Char, U'\u00E4'}, {CodePage::Latin1, 0x85, CellKind::Byte, 0x85},
      {CodePage::Latin1, 0x01, CellKind::Byte, 0x01},      {CodePage::Latin9, 0xA4, CellKind::Char, U'\u20AC'},
      {CodePage::Cp1252, 0x81, CellKind::Byte, 0x81},      {CodePage::Koi8r, 0xC1, CellKind::Char, U'\u0430'},
      {CodePage::Cp850, 0xE4, CellKind::Char, U'\u00F5'},  {CodePage::Cp437, 0xE4, CellKind::Byte, 0xE4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(codepagename(c.page)) + " byte " + std::to_string(c.byte));
    const std::vector<Cell> cells = drawn(everybyte(), c.page);
    const Cell cell = cells[c.byte];
    EXPECT_EQ(cell.kind, c.kind);
    EXPECT_EQ(cell.character, static_cast<uint32_t>(c.character));
  }
}

// A row typed over is taken back as the bytes it showed, in every code page.
TEST(CodePageScreen, RowsTakenBackKeepEveryByte) {
  for (const CodePageName& name : kCodePageNames) {
    SCOPED_TRACE(name.name);
    KeyFixture f(everybyte());
    f.editor.devices.utf8locale = true;
    f.file().codepage = name.page;
    f.draw();
    for (auto& changed : f.screen().rowchanged) changed = 1;
    Message message;
    EXPECT_EQ(takeback(f.screen(), kRow, kText, message), 0);
    EXPECT_EQ(linesof(f.file()), everybyte());
  }
}

// Power typing in a Latin-1 file stores the typed characters' Latin-1 bytes,
// and refuses one Latin-1 lacks with its name.
TEST(CodePageScreen, PowerTypingTakesTheCodePagesBytes) {
  testing::ScreenFixture f({"first", "last"});
  f.editor.devices.utf8locale = true;
  f.file().codepage = CodePage::Latin1;
  f.file().currentline = testing::lineat(f.file(), 1);
  f.screen().view.currentline = f.file().currentline;
  f.file().powertyping = true;
  f.keyboard.push(pc::typed('a'));
  f.keyboard.push(KeyStroke{0x82, 0, false, 0xE9});    // é
  f.keyboard.push(KeyStroke{0, 0, false, 0x20AC});     // €: refused
  f.keyboard.push(KeyStroke{0xE1, 0, false, 0xDF});    // ß
  f.keyboard.push(pc::kEnter);
  f.keyboard.push(pc::kEnter);
  EXPECT_EQ(powertype(f.screen()), 0);
  EXPECT_EQ(linesof(f.file()), (Lines{"first", "a\xE9\xDF", "last"}));
  EXPECT_EQ(f.port.beeps, 1);
}

}  // namespace
}  // namespace ostrel
