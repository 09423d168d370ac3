// From what the terminal reports to the PC keystroke the key tables expect.
// Pure: no terminal in sight, so every row can be tested.
#pragma once

#include <cstddef>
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

// The length of a report the terminal sent on its own account at the start
// of what followed an Escape: the answer to a question a program asked it
// (a program run from the editor that asked where the cursor is, say, and
// ended before the answer came). A report is no key: a cursor position (CSI
// row;column R, except CSI 1;m R with m above 1, which is F3 with Shift, Alt
// or Ctrl), a device status or attributes answer (CSI ... n, CSI ? ... c,
// CSI > ... c, CSI = ... c), a focus event (CSI I, CSI O), a window report
// (CSI ... t), or a string (OSC, DCS, APC, PM) up to BEL or ST. 0 when the
// text does not start with a whole report.
std::size_t reportlength(std::u32string_view afterescape);

}  // namespace ostrel::terminal
