#include "devices/pckeys.h"

#include <array>
#include <string_view>

namespace ostrel::pc {

namespace {

// Characters in the order of their scan codes, row by row, so that the scan
// code of a character is its row's first code plus its place in the row.
struct KeyRow {
  uint8_t firstscan;
  std::string_view plain;
  std::string_view shifted;
};

constexpr std::array<KeyRow, 5> kRows = {{
    {2, "1234567890-=", "!@#$%^&*()_+"},
    {16, "qwertyuiop[]", "QWERTYUIOP{}"},
    {30, "asdfghjkl;'`", "ASDFGHJKL:\"~"},
    {43, "\\zxcvbnm,./", "|ZXCVBNM<>?"},
    {57, " ", " "},
}};

}  // namespace

uint8_t scanofcharacter(uint8_t character) {
  for (const KeyRow& row : kRows) {
    for (std::string_view keys : {row.plain, row.shifted}) {
      const auto at = keys.find(static_cast<char>(character));
      if (at != std::string_view::npos) return static_cast<uint8_t>(row.firstscan + at);
    }
  }
  switch (character) {
    case 8: return 14;
    case 9: return 15;
    case 10:
    case 13: return 28;
    case 27: return 1;
    default: return 0;
  }
}

KeyStroke typed(uint8_t character) {
  if (character >= 1 && character <= 26 && character != 8 && character != 9 && character != 10 &&
      character != 13) {
    return ctrl(static_cast<char>('a' + character - 1));
  }
  return {character, scanofcharacter(character)};
}

KeyStroke ctrl(char letter) {
  const char lower = letter >= 'A' && letter <= 'Z' ? static_cast<char>(letter - 'A' + 'a') : letter;
  return {static_cast<uint8_t>(lower - 'a' + 1), scanofcharacter(static_cast<uint8_t>(lower))};
}

KeyStroke alt(char character) {
  const uint8_t scan = scanofcharacter(static_cast<uint8_t>(character));
  // The number row gives its own Alt codes: Alt-1 to Alt-= are 120-131.
  if (scan >= 2 && scan <= 13) return {0, static_cast<uint8_t>(scan + 118)};
  return {0, scan};
}

namespace {
KeyStroke functionkey(int number, uint8_t first, uint8_t eleventh) {
  if (number >= 1 && number <= 10) return {0, static_cast<uint8_t>(first + number - 1)};
  if (number == 11 || number == 12) return {0, static_cast<uint8_t>(eleventh + number - 11)};
  return kUnknown;
}
}  // namespace

KeyStroke f(int number) {
  return functionkey(number, 59, 133);
}
KeyStroke shiftf(int number) {
  return functionkey(number, 84, 135);
}
KeyStroke ctrlf(int number) {
  return functionkey(number, 94, 137);
}
KeyStroke altf(int number) {
  return functionkey(number, 104, 139);
}

}  // namespace ostrel::pc
