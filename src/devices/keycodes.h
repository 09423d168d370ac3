// Key codes: 0-255 a character to type, 256 + n the editing function n,
// -1 no key. The names of the functions are those of the function-name table.
#pragma once

namespace ostrel::key {

inline constexpr int kNone = -1;
inline constexpr int kFunction = 256;  // key code of function 0

inline constexpr int kNothing = 256;
inline constexpr int kEscape = 257;
inline constexpr int kBottom = 261;
inline constexpr int kTab = 265;
inline constexpr int kBackspace = 270;
inline constexpr int kBacktab = 271;
inline constexpr int kEnter = 284;
inline constexpr int kHome = 327;
inline constexpr int kUp = 328;
inline constexpr int kPageUp = 329;
inline constexpr int kEraseEof = 330;
inline constexpr int kLeft = 331;
inline constexpr int kCenter = 332;
inline constexpr int kRight = 333;
inline constexpr int kNewline = 334;
inline constexpr int kEnd = 335;
inline constexpr int kDown = 336;
inline constexpr int kPageDown = 337;
inline constexpr int kInsert = 338;
inline constexpr int kDelete = 339;
inline constexpr int kCtrlLeft = 371;
inline constexpr int kCtrlRight = 372;
inline constexpr int kCtrlEnd = 373;      // erases to the end of a prompt field
inline constexpr int kLeftmost = 504;
inline constexpr int kXtabcmdb = 505;
inline constexpr int kXtabcmdf = 506;
inline constexpr int kXtabcmd = 507;
inline constexpr int kClear = 508;
inline constexpr int kDesbksp = 509;
inline constexpr int kXbacktab = 510;
inline constexpr int kXtab = 511;

// A paste from the terminal: no key table gives it, DEFINE cannot change it.
// Its text is taken with takepaste.
inline constexpr int kPaste = 600;
// A typed character above ASCII that has no code page 437 byte: no key table
// gives it, DEFINE cannot change it. Its code point is the keyboard's typed
// text (keyboard.h); only a field of UTF-8 text takes it.
inline constexpr int kText = 601;
// A mouse report: no key table gives it, DEFINE cannot change it. It is taken with
// takemouse (keyboard.h).
inline constexpr int kMouse = 602;

// PF1-PF10 are 315-324, PF11-PF40 340-369.
constexpr int pf(int number) { return number <= 10 ? 314 + number : 329 + number; }

}  // namespace ostrel::key
