// From what the terminal reports to the PC keystroke the key tables expect.
// Pure: no terminal in sight, so every row can be tested.
#pragma once

#include <string>
#include <string_view>

#include "devices/keyboardport.h"

namespace ostrel::terminal {

// One key as ncurses reports it. Named keys carry ncurses' key name
// ("KEY_UP", "KEY_F(13)", the extended "kUP5"); sequences that ncurses did not
// know are decoded into the same names. alt: the key came after an Escape.
struct TerminalKey {
  enum class Kind { Character, Named, Unknown };
  Kind kind = Kind::Unknown;
  char32_t character = 0;
  std::string name;
  bool alt = false;

  static TerminalKey typed(char32_t c, bool alt = false) { return {Kind::Character, c, {}, alt}; }
  static TerminalKey named(std::string_view n, bool alt = false) { return {Kind::Named, 0, std::string(n), alt}; }
  static TerminalKey unknown() { return {}; }
};

// The PC keystroke of a key; a key that has none is the unknown keystroke,
// which the tables turn into the "nothing" function.
KeyStroke translatekey(const TerminalKey& key);

// Decodes what followed an Escape: nothing (a lone Escape), one character
// (Alt with it), or a CSI ("[...") or SS3 ("O.") sequence of the xterm kind.
TerminalKey decodesequence(std::u32string_view afterescape);

// Whether a CSI or SS3 sequence that started with these characters is complete.
bool sequencecomplete(std::u32string_view afterescape);

}  // namespace ostrel::terminal
