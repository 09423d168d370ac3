// The 8-bit code pages a file's bytes may be read in. Every one is single-byte:
// a byte is one column, so the column commands stay on the byte path; only the
// character a byte is shown as, and the byte a typed character becomes, depend
// on the code page. Bytes below 0x80 are ASCII in all of them.
//
// Code page 437 is the designed one of a byte file (BYTES): every byte has a
// picture, the control bytes included. In the others a byte without a
// character (a control, a hole of the code page) is shown by its code page
// 437 picture, so that every byte can still be seen and is taken back as it
// was; a typed character the code page lacks is refused.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ostrel {

enum class CodePage : uint8_t { Cp437, Latin1, Latin9, Cp1252, Cp850, Koi8r };

// The picture of a byte in code page 437: ASCII for 0x20-0x7E, the code page
// 437 glyph for the rest; NUL shows as a blank.
char32_t cp437glyph(uint8_t byte);

// The character a byte stands for in a code page other than 437, or 0 where
// it stands for none (a control or a hole). In code page 437 the byte's
// picture.
char32_t charofbyte(CodePage page, uint8_t byte);
// The byte of a typed character in the code page, if it has one.
std::optional<uint8_t> byteofchar(CodePage page, char32_t code);

// The names a code page is set by; the first row of a code page is the name
// it is shown by.
struct CodePageName {
  const char* name;
  CodePage page;
};
inline constexpr CodePageName kCodePageNames[] = {
    {"CP437", CodePage::Cp437},        {"LATIN1", CodePage::Latin1},       {"ISO-8859-1", CodePage::Latin1},
    {"LATIN9", CodePage::Latin9},      {"ISO-8859-15", CodePage::Latin9},  {"CP1252", CodePage::Cp1252},
    {"WINDOWS-1252", CodePage::Cp1252}, {"CP850", CodePage::Cp850},        {"KOI8-R", CodePage::Koi8r},
};
const char* codepagename(CodePage page);
// The code page a word names (any case), if any.
std::optional<CodePage> codepagenamed(std::string_view word);

// The text of a refusal: "U+20AC (€) is not in LATIN1".
std::string notincodepage(char32_t code, CodePage page);

// Text that may quote a code page's bytes, as UTF-8: what is valid UTF-8
// stays; any other byte becomes its character in the code page (a byte
// without one stays as it is).
std::string shownincodepage(std::string_view text, CodePage page);

// UTF-8 text as the bytes of a code page: each character its byte; a byte
// that is not valid UTF-8 stays as it is. Gives the first character the code
// page lacks (out is then incomplete), or 0.
char32_t tocodepage(std::string_view utf8, CodePage page, std::string& out);

}  // namespace ostrel
