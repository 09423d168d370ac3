// The four translation tables that turn a PC keystroke into a key code, with
// their contents at start. The Editor holds them; DEFINE changes them and
// nothing is saved.
#pragma once

#include <array>
#include <cstdint>

namespace ostrel {

struct KeyTables {
  std::array<uint8_t, 256> chartochar{};      // the character to type when chartofunction is 0
  std::array<uint8_t, 256> chartofunction{};  // 0, or the function number
  std::array<uint8_t, 256> scantochar{};      // 0, or the character to type
  std::array<uint8_t, 256> scantofunction{};  // the function number when scantochar is 0
};

KeyTables initialkeytables();

}  // namespace ostrel
