// The thin port between the keyboard routines and a real keyboard. The
// terminal implementation translates terminal keys into PC keystrokes; tests
// use the scripted keyboard.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <stdexcept>
#include <variant>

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
  bool operator==(const ShiftState&) const = default;
};

class KeyboardPort {
 public:
  virtual ~KeyboardPort() = default;
  // The next keystroke, waiting at most timeoutms milliseconds (0: no wait).
  virtual std::optional<KeyStroke> poll(int timeoutms) = 0;
  virtual ShiftState shiftstate() const = 0;
  // Clears the held-key state, where the keyboard allows it.
  virtual void resetshift() {}
};

// Delivers a fixed list of keystrokes, then none. A shift state pushed between
// keys takes effect at its turn, as one empty poll. A script that keeps being
// polled long after it ran out is a test that waits for ever: it throws.
class ScriptedKeyboard : public KeyboardPort {
 public:
  void push(KeyStroke key) { keys_.emplace_back(key); }
  void pushshift(ShiftState state) { keys_.emplace_back(state); }
  std::optional<KeyStroke> poll(int /*timeoutms*/) override {
    if (keys_.empty()) {
      if (++emptypolls > emptylimit) throw std::runtime_error("scripted keyboard ran out of keys");
      return std::nullopt;
    }
    auto entry = keys_.front();
    keys_.pop_front();
    if (auto* state = std::get_if<ShiftState>(&entry)) {
      shift = *state;
      ++emptypolls;
      return std::nullopt;
    }
    return std::get<KeyStroke>(entry);
  }
  ShiftState shiftstate() const override { return shift; }
  void resetshift() override { shift = ShiftState{}; }
  bool exhausted() const { return keys_.empty(); }

  ShiftState shift;
  int emptypolls = 0;
  int emptylimit = 100000;

 private:
  std::deque<std::variant<KeyStroke, ShiftState>> keys_;
};

}  // namespace ostrel
