// The thin port between the keyboard routines and a real keyboard. The
// terminal implementation translates terminal keys into PC keystrokes; tests
// use the scripted keyboard.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>

namespace ostrel {

// A keystroke as the PC keyboard gives it: character code and scan code.
struct KeyStroke {
  uint8_t character = 0;
  uint8_t scan = 0;
  bool operator==(const KeyStroke&) const = default;
};

// Shift-state bits as the keyboard status reports them.
struct ShiftState {
  bool rightshift = false;  // bit 0
  bool leftshift = false;   // bit 1
  bool ctrl = false;        // bit 2
  bool alt = false;         // bit 3
  bool numlock = false;     // bit 5
  bool capslock = false;    // bit 6
};

class KeyboardPort {
 public:
  virtual ~KeyboardPort() = default;
  // The next keystroke, waiting at most timeoutms milliseconds (0: no wait).
  virtual std::optional<KeyStroke> poll(int timeoutms) = 0;
  virtual ShiftState shiftstate() const = 0;
};

// Delivers a fixed list of keystrokes, then none (or runs out: exhausted()).
class ScriptedKeyboard : public KeyboardPort {
 public:
  void push(KeyStroke key) { keys_.push_back(key); }
  std::optional<KeyStroke> poll(int /*timeoutms*/) override {
    if (keys_.empty()) {
      ++emptypolls;
      return std::nullopt;
    }
    KeyStroke key = keys_.front();
    keys_.pop_front();
    return key;
  }
  ShiftState shiftstate() const override { return shift; }
  bool exhausted() const { return keys_.empty(); }

  ShiftState shift;
  int emptypolls = 0;

 private:
  std::deque<KeyStroke> keys_;
};

}  // namespace ostrel
