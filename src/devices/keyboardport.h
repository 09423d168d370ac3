// The thin port between the keyboard routines and a real keyboard. The
// terminal implementation translates terminal keys into PC keystrokes; tests
// use the scripted keyboard.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>

namespace ostrel {

// A keystroke as the PC keyboard gives it: character code and scan code. A
// terminal's paste comes as one stroke marked paste; its text is taken from
// the keyboard with takepaste.
//
// A character above ASCII that the terminal typed also carries its code point
// in text (character is then its code page 437 byte, or 0 where that code page
// lacks it): a UTF-8 field takes the character, a byte field the byte.
struct KeyStroke {
  uint8_t character = 0;
  uint8_t scan = 0;
  bool paste = false;
  char32_t text = 0;
  bool mouse = false;  // a mouse report, taken from the keyboard with takemouse
  bool operator==(const KeyStroke&) const = default;
};

inline constexpr KeyStroke kPasteStroke{0, 0, true};
inline constexpr KeyStroke kMouseStroke{0, 0, false, 0, true};

// What the mouse did, at a cell of the screen (row and column from 0): a click of the
// main button, or the wheel turned up or down.
struct MouseReport {
  enum class Kind : uint8_t { Click, WheelUp, WheelDown };
  Kind kind = Kind::Click;
  int row = 0;
  int column = 0;
  bool operator==(const MouseReport&) const = default;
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
  // The text of the paste the last stroke announced, once; none when it was
  // too large to be held.
  virtual std::optional<std::string> takepaste() { return std::string(); }
  // The mouse report the last stroke announced, once.
  virtual std::optional<MouseReport> takemouse() { return std::nullopt; }
  // Whether the keyboard reports the mouse (SET MOUSE); one without a mouse ignores it.
  virtual void reportmouse(bool /*on*/) {}
};

// Delivers a fixed list of keystrokes, then none. A shift state pushed between
// keys takes effect at its turn, as one empty poll; a paste comes as the paste
// stroke with its text. A script that keeps being polled long after it ran
// out is a test that waits for ever: it throws.
class ScriptedKeyboard : public KeyboardPort {
 public:
  // What a paste that could not be held delivers.
  struct LostPaste {};

  void push(KeyStroke key) { keys_.emplace_back(key); }
  void pushshift(ShiftState state) { keys_.emplace_back(state); }
  void pushpaste(std::string text) { keys_.emplace_back(std::move(text)); }
  void pushlostpaste() { keys_.emplace_back(LostPaste{}); }
  void pushmouse(MouseReport report) { keys_.emplace_back(report); }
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
    if (auto* text = std::get_if<std::string>(&entry)) {
      paste_ = std::move(*text);
      return kPasteStroke;
    }
    if (std::holds_alternative<LostPaste>(entry)) {
      paste_.reset();
      return kPasteStroke;
    }
    if (auto* report = std::get_if<MouseReport>(&entry)) {
      mouse_ = *report;
      return kMouseStroke;
    }
    return std::get<KeyStroke>(entry);
  }
  ShiftState shiftstate() const override { return shift; }
  void resetshift() override { shift = ShiftState{}; }
  std::optional<std::string> takepaste() override { return std::exchange(paste_, std::string()); }
  std::optional<MouseReport> takemouse() override { return std::exchange(mouse_, std::nullopt); }
  void reportmouse(bool on) override { mousereported = on; }
  bool exhausted() const { return keys_.empty(); }

  ShiftState shift;
  int emptypolls = 0;
  int emptylimit = 100000;
  bool mousereported = false;

 private:
  std::deque<std::variant<KeyStroke, ShiftState, std::string, LostPaste, MouseReport>> keys_;
  std::optional<std::string> paste_;
  std::optional<MouseReport> mouse_;
};

}  // namespace ostrel
