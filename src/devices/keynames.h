// The key-name table (what each named key delivers in each shift state) and
// the function-name table (the characters and editing functions a key can be
// defined as). Both are searched by exact name, in table order.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace ostrel {

enum class KeyKind : uint8_t {
  NotDelivered = 0,  // the keyboard does not deliver it
  Character = 1,     // delivers the character: rebound through the character tables
  Scan = 2,          // delivers the scan code: rebound through the scan tables
  Same = 5,          // cannot be told apart from another keystroke
};

struct KeyDelivery {
  KeyKind kind;
  uint8_t value;
};

// The shift states of a key, in the order of a row.
enum class ShiftIndex : uint8_t { Plain = 0, Shift = 1, Ctrl = 2, Alt = 3 };

struct KeyNameRow {
  std::string_view name;
  std::array<KeyDelivery, 4> states;  // plain, Shift, Ctrl, Alt
};

enum class ValueKind : uint8_t { Character = 3, Editing = 4 };

struct FunctionNameRow {
  std::string_view name;
  ValueKind kind;
  uint8_t value;  // the character code, or the function number
};

std::span<const KeyNameRow> keynametable();
std::span<const FunctionNameRow> functionnametable();

// The first row of that name, or none.
const KeyNameRow* findkeyname(std::string_view name);
const FunctionNameRow* findfunctionname(std::string_view name);

}  // namespace ostrel
