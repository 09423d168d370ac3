// The keys of the keystroke loop as tables: per field kind, the rows of key
// code and action, and what a typed character does there.
#pragma once

#include <span>

#include "screen/keyloop.h"

namespace ostrel {

struct DisplayRecord;

struct KeyContext {
  Editor& editor;
  DisplayRecord& display;
  KeyLoopState& state;
};

using KeyHandler = void (*)(KeyContext&);

struct KeyAction {
  int key;
  KeyHandler act;
};

struct FieldKeys {
  std::span<const KeyAction> keys;
  KeyHandler typing = nullptr;  // characters 1-255; none: they are rows or beep
};

// The table of a field kind (field::kCommand ... field::kOutside).
const FieldKeys& fieldkeys(int kind);

// The first row for the key, or none.
const KeyAction* findkey(std::span<const KeyAction> table, int key);

// Key codes that no named constant of the key codes covers.
namespace key {
inline constexpr int kCtrlEnter = 266;
inline constexpr int kCurline = 375;
inline constexpr int kCtrlDelete = 403;
}  // namespace key

}  // namespace ostrel
