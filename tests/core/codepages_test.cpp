// The 8-bit code pages: what a byte is shown as, the byte a typed character
// becomes, and the text of a refusal.
#include "core/codepages.h"

#include <gtest/gtest.h>

#include <string>

#include "core/textcolumns.h"

namespace ostrel {
namespace {

TEST(CodePages, BytesAndCharactersBothWays) {
  struct Case {
    CodePage page;
    uint8_t byte;
    char32_t code;  // 0: the byte stands for no character
  };
  const Case cases[] = {
      {CodePage::Latin1, 0xE4, U'\u00E4'}, {CodePage::Latin1, 0xFC, U'\u00FC'}, {CodePage::Latin1, 0xDF, U'\u00DF'},
      {CodePage::Latin1, 0xA4, U'\u00A4'}, {CodePage::Latin1, 0x85, 0},        {CodePage::Latin1, 'a', U'a'},
      {CodePage::Latin9, 0xA4, U'\u20AC'}, {CodePage::Latin9, 0xBD, U'\u0153'}, {CodePage::Latin9, 0xE4, U'\u00E4'},
      {CodePage::Cp1252, 0x80, U'\u20AC'}, {CodePage::Cp1252, 0x9F, U'\u0178'}, {CodePage::Cp1252, 0x81, 0},
      {CodePage::Cp1252, 0xE9, U'\u00E9'}, {CodePage::Cp850, 0x81, U'\u00FC'},  {CodePage::Cp850, 0xD5, U'\u0131'},
      {CodePage::Cp850, 0x9B, U'\u00F8'},  {CodePage::Koi8r, 0xC1, U'\u0430'},  {CodePage::Koi8r, 0xE1, U'\u0410'},
      {CodePage::Koi8r, 0xA3, U'\u0451'},  {CodePage::Koi8r, 0x80, U'\u2500'},  {CodePage::Koi8r, 0x09, 0},
      {CodePage::Cp437, 0x82, U'\u00E9'},  {CodePage::Cp437, 0x01, U'\u263A'},  {CodePage::Cp437, 0xE1, U'\u00DF'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(codepagename(c.page)) + " byte " + std::to_string(c.byte));
    EXPECT_EQ(charofbyte(c.page, c.byte), c.code);
    if (c.code != 0) {
      EXPECT_EQ(byteofchar(c.page, c.code), c.byte);
    }
  }
  // Control characters are their own bytes, but in code page 437, where the
  // control bytes are pictures.
  EXPECT_EQ(byteofchar(CodePage::Koi8r, U'\t'), 0x09);
  EXPECT_EQ(byteofchar(CodePage::Cp437, U'\t'), std::nullopt);
  EXPECT_EQ(byteofchar(CodePage::Cp437, U'\u25CB'), 0x09);
  // A character the code page lacks has no byte.
  EXPECT_EQ(byteofchar(CodePage::Latin1, U'\u20AC'), std::nullopt);
  EXPECT_EQ(byteofchar(CodePage::Koi8r, U'\u00E4'), std::nullopt);
  EXPECT_EQ(byteofchar(CodePage::Cp437, U'\u20AC'), std::nullopt);
}

// Every character of every code page takes one column: the file's columns
// stay its bytes.
TEST(CodePages, EveryCharacterIsOneColumn) {
  for (const CodePageName& row : kCodePageNames) {
    for (int byte = 0x80; byte < 0x100; ++byte) {
      const char32_t code = charofbyte(row.page, static_cast<uint8_t>(byte));
      if (code == 0) continue;
      SCOPED_TRACE(std::string(row.name) + " byte " + std::to_string(byte));
      EXPECT_EQ(codewidth(code), 1);
    }
  }
}

TEST(CodePages, NamesAndRefusals) {
  EXPECT_EQ(codepagenamed("latin1"), CodePage::Latin1);
  EXPECT_EQ(codepagenamed("Koi8-R"), CodePage::Koi8r);
  EXPECT_EQ(codepagenamed("LATIN"), std::nullopt);
  EXPECT_STREQ(codepagename(CodePage::Cp1252), "CP1252");
  EXPECT_EQ(notincodepage(U'\u20AC', CodePage::Latin1), "U+20AC (\xE2\x82\xAC) is not in LATIN1");
  EXPECT_EQ(notincodepage(U'\u4E2D', CodePage::Cp850), "U+4E2D (\xE4\xB8\xAD) is not in CP850");
  // A message quoting a file's bytes: its valid UTF-8 stays, the other bytes become characters.
  EXPECT_EQ(shownincodepage(" Target \"f\xFCr\" not found", CodePage::Latin1), " Target \"f\xC3\xBCr\" not found");
  EXPECT_EQ(shownincodepage("caf\xC3\xA9 \xE4", CodePage::Koi8r), "caf\xC3\xA9 \xD0\x94");
  EXPECT_EQ(shownincodepage("x\x81", CodePage::Cp1252), "x\x81");
  std::string out;
  EXPECT_EQ(tocodepage("f\xC3\xBCr \xC3\x9F", CodePage::Latin1, out), 0U);
  EXPECT_EQ(out, "f\xFCr \xDF");
  EXPECT_EQ(tocodepage("5 \xE2\x82\xAC", CodePage::Latin1, out), U'\u20AC');
  EXPECT_EQ(tocodepage("5 \xE2\x82\xAC", CodePage::Latin9, out), 0U);
  EXPECT_EQ(out, "5 \xA4");
}

}  // namespace
}  // namespace ostrel
