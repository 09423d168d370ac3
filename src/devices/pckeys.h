// PC keystrokes by name: the character and scan code a PC keyboard gives for
// a key, so that keyboards and tests speak the code set the key tables expect.
#pragma once

#include <cstdint>

#include "devices/keyboardport.h"

namespace ostrel::pc {

// The scan code of the key that types an ASCII character on a US keyboard
// (0 when no key types it).
uint8_t scanofcharacter(uint8_t character);
// A typed character with its key's scan code. Characters from 128 up come
// with scan 0, as if entered with Alt and the numeric keypad.
KeyStroke typed(uint8_t character);
// Ctrl with a letter: the control character with the letter's scan code.
KeyStroke ctrl(char letter);
// Alt with a letter, digit or punctuation key: character 0 with its scan code.
KeyStroke alt(char character);

// Function keys 1-12, plain and shifted.
KeyStroke f(int number);
KeyStroke shiftf(int number);
KeyStroke ctrlf(int number);
KeyStroke altf(int number);

inline constexpr KeyStroke kEnter{13, 28};
inline constexpr KeyStroke kCtrlEnter{10, 28};
inline constexpr KeyStroke kEscape{27, 1};
inline constexpr KeyStroke kTab{9, 15};
inline constexpr KeyStroke kBacktab{0, 15};
inline constexpr KeyStroke kBackspace{8, 14};
inline constexpr KeyStroke kUp{224, 72};
inline constexpr KeyStroke kDown{224, 80};
inline constexpr KeyStroke kLeft{224, 75};
inline constexpr KeyStroke kRight{224, 77};
inline constexpr KeyStroke kHome{224, 71};
inline constexpr KeyStroke kEnd{224, 79};
inline constexpr KeyStroke kPageUp{224, 73};
inline constexpr KeyStroke kPageDown{224, 81};
inline constexpr KeyStroke kInsert{224, 82};
inline constexpr KeyStroke kDelete{224, 83};
inline constexpr KeyStroke kCtrlUp{224, 141};
inline constexpr KeyStroke kCtrlDown{224, 145};
inline constexpr KeyStroke kCtrlLeft{224, 115};
inline constexpr KeyStroke kCtrlRight{224, 116};
inline constexpr KeyStroke kCtrlHome{224, 119};
inline constexpr KeyStroke kCtrlEnd{224, 117};
inline constexpr KeyStroke kCtrlPageUp{224, 132};
inline constexpr KeyStroke kCtrlPageDown{224, 118};
inline constexpr KeyStroke kPadEnter{13, 224};
inline constexpr KeyStroke kPadSlash{'/', 224};
// A key the keyboard cannot name: the "nothing" function on the scan path.
inline constexpr KeyStroke kUnknown{0, 255};

}  // namespace ostrel::pc
