/*
 * Translates between single bytes of a code page and Unicode characters, and applies this to whole
 * texts in both directions. charofbyte is the base: byteofchar searches through it backwards,
 * shownincodepage uses it for display, and tocodepage uses byteofchar to encode. Code page 437
 * takes a path of its own throughout, because its control bytes have pictures.
 */
#include "core/codepages.h"

#include <array>
#include <cctype>
#include <cstdio>

#include "core/textcolumns.h"

namespace ostrel {

namespace {

// Code page 437's pictures of 0x00-0x1F and 0x7F-0xFF; the printable ASCII
// range between is itself.
constexpr std::array<char32_t, 32> kLow = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9,
    0x2642, 0x2640, 0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7,
    0x25AC, 0x21A8, 0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC};

// Index 0 stands for byte 0x7F, hence 129 entries and the subtraction in cp437glyph.
constexpr std::array<char32_t, 129> kHigh = {
    0x2302,  // 0x7F
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE,
    0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6,
    0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA,
    0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502,
    0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514,
    0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550,
    0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C,
    0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320,
    0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0};

#include "core/codepagetables.inc"

// The tables start at byte 0x80. Null means code page 437, and byteofchar also uses it as the test
// for a page with pictures.
const std::array<char32_t, 128>* highhalf(CodePage page) {
  switch (page) {
    case CodePage::Latin1: return &kLatin1;
    case CodePage::Latin9: return &kLatin9;
    case CodePage::Cp1252: return &kCp1252;
    case CodePage::Cp850: return &kCp850;
    case CodePage::Koi8r: return &kKoi8r;
    case CodePage::Cp437: break;
  }
  return nullptr;
}

}  // namespace

char32_t cp437glyph(uint8_t byte) {
  if (byte < 0x20) return kLow[byte];
  if (byte < 0x7F) return byte;
  return kHigh[static_cast<std::size_t>(byte - 0x7F)];
}

char32_t charofbyte(CodePage page, uint8_t byte) {
  const std::array<char32_t, 128>* high = highhalf(page);
  if (high == nullptr) return cp437glyph(byte);
  if (byte >= 0x80) return (*high)[static_cast<std::size_t>(byte - 0x80)];
  // 0 means that the byte has no character to show; outside code page 437 this holds for the
  // control bytes and 0x7F.
  return byte >= 0x20 && byte < 0x7F ? byte : 0;
}

std::optional<uint8_t> byteofchar(CodePage page, char32_t code) {
  if (code >= 0x20 && code < 0x7F) return static_cast<uint8_t>(code);
  // 0 is charofbyte's sign for "no character" and must not be looked up as one.
  if (code == 0) return std::nullopt;
  // The control bytes are themselves outside code page 437, where they have pictures.
  const bool pictures = highhalf(page) == nullptr;
  if (!pictures && code < 0x80) return static_cast<uint8_t>(code);
  // A byte is found by its character: 128 or 255 steps for a key typed.
  const int from = pictures ? 1 : 0x80;
  // For code page 437, U+263A is found at byte 1 and U+00E9 at byte 0x82. A control code such as
  // tab matches no picture there, so it has no byte.
  for (int byte = from; byte < 256; ++byte) {
    // Printable ASCII was answered at the top.
    if (byte >= 0x20 && byte < 0x7F) continue;
    if (charofbyte(page, static_cast<uint8_t>(byte)) == code) return static_cast<uint8_t>(byte);
  }
  return std::nullopt;
}

const char* codepagename(CodePage page) {
  for (const CodePageName& row : kCodePageNames) {
    if (row.page == page) return row.name;
  }
  return "CP437";
}

std::optional<CodePage> codepagenamed(std::string_view word) {
  for (const CodePageName& row : kCodePageNames) {
    const std::string_view name = row.name;
    if (name.size() != word.size()) continue;
    bool same = true;
    for (std::size_t i = 0; i < name.size() && same; ++i) {
      // Only the typed word is upper-cased, so the names in the table must be in upper case. The
      // cast is needed because toupper is undefined for negative char values.
      same = std::toupper(static_cast<unsigned char>(word[i])) == name[i];
    }
    if (same) return row.page;
  }
  return std::nullopt;
}

std::string shownincodepage(std::string_view text, CodePage page) {
  std::string out;
  out.reserve(text.size() * 2);
  for (std::size_t at = 0; at < text.size();) {
    const Decoded one = decodeutf8(text, at);
    const auto byte = static_cast<uint8_t>(text[at]);
    // Valid UTF-8 is kept, and only other bytes are read in the code page: a lone 0x82 in code
    // page 437 comes out as U+00E9. A byte without a character stays as it is.
    const char32_t code = one.valid ? 0 : charofbyte(page, byte);
    if (one.valid || code == 0) {
      out.append(text.substr(at, static_cast<std::size_t>(one.length)));
    } else {
      appendutf8(out, code);
    }
    at += static_cast<std::size_t>(one.length);
  }
  return out;
}

// Returns 0 when the whole text was converted, otherwise the first character that has no byte in
// the page; out then holds only the part before it.
char32_t tocodepage(std::string_view utf8, CodePage page, std::string& out) {
  out.clear();
  out.reserve(utf8.size());
  for (std::size_t at = 0; at < utf8.size();) {
    const auto byte = static_cast<unsigned char>(utf8[at]);
    // ASCII is copied without asking byteofchar, so tabs and other control bytes pass in code page
    // 437 too. It also keeps the result clear, as a zero byte in the text is never reported as a
    // failure.
    if (byte < 0x80) {
      out.push_back(static_cast<char>(byte));
      ++at;
      continue;
    }
    const Decoded one = decodeutf8(utf8, at);
    if (!one.valid) {
      // A byte that is not part of valid UTF-8 goes through unchanged, so text already holding
      // such bytes does not fail.
      out.push_back(static_cast<char>(byte));
      ++at;
      continue;
    }
    const std::optional<uint8_t> mapped = byteofchar(page, one.code);
    if (!mapped) return one.code;
    out.push_back(static_cast<char>(*mapped));
    at += static_cast<std::size_t>(one.length);
  }
  return 0;
}

std::string notincodepage(char32_t code, CodePage page) {
  char number[16];
  // At least four digits, so 0xE9 becomes "U+00E9"; even eight digits fit the buffer.
  std::snprintf(number, sizeof number, "U+%04X", static_cast<unsigned>(code));
  std::string text = number;
  // A character that takes up no column is named by its number alone.
  if (codewidth(code) > 0) text += " (" + utf8of(code) + ")";
  return text + " is not in " + codepagename(page);
}

}  // namespace ostrel
