/*
 * Pins down the two steps from a key to the editor's code: the PC character and scan code that a
 * named key stands for, and the code the initial tables give such a pair. A keystroke lists its
 * character, its scan code, a flag and the code point of typed text. Which of the first two
 * decides depends on the key, so the cases include pairs that differ in just one of them.
 */
#include <gtest/gtest.h>

#include "devices/keycodes.h"
#include "devices/keytables.h"
#include "devices/pckeys.h"

namespace ostrel {
namespace {

TEST(KeyTables, KeystrokesGiveTheirCodesAtStart) {
  struct Case {
    const char* name;
    KeyStroke stroke;
    int code;
  };
  // A key without a character usually gives 256 plus its scan code: F1 is 256 + 59 = 315. Enter
  // also follows its scan code, 256 + 28 = 284, but Ctrl-Enter its character, 256 + 10 = 266.
  // Others have a code assigned to them, such as Ctrl-Home with 507. Codes are not unique: F11 and
  // Shift-F1 both give 340, Ctrl-C and Alt-8 both 508. Scan code 0 marks a character entered by
  // number, so 27 stays 27 there while the Escape key gives 257.
  const Case cases[] = {
      {"a", {'a', 30}, 'a'},
      {"A", {'A', 30}, 'A'},
      {"F1", {0, 59}, 315},
      {"F10", {0, 68}, 324},
      {"Shift-F1", {0, 84}, 340},
      {"Ctrl-F1", {0, 94}, 350},
      {"Alt-F1", {0, 104}, 360},
      {"Alt-F10", {0, 113}, 369},
      {"F11 is PF11", {0, 133}, 340},
      {"F12 is PF12", {0, 134}, 341},
      {"Shift-F11 is PF21", {0, 135}, 350},
      {"Ctrl-F12 is PF32", {0, 138}, 361},
      {"cursor up", {224, 72}, 328},
      {"keypad up", {0, 72}, 328},
      {"Ctrl-Home", {224, 119}, 507},
      {"Ctrl-PgUp", {224, 132}, 505},
      {"Ctrl-PgDn", {224, 118}, 506},
      {"Ctrl-Tab", {0, 148}, 506},
      {"Enter", {13, 28}, 284},
      {"Ctrl-Enter", {10, 28}, 266},
      {"keypad Enter", {13, 224}, 284},
      {"keypad slash", {'/', 224}, '/'},
      {"keypad star", {'*', 55}, '*'},
      {"keypad minus", {'-', 74}, 330},
      {"keypad plus", {'+', 78}, 334},
      {"Escape", {27, 1}, 257},
      {"Tab", {9, 15}, 265},
      {"Shift-Tab", {0, 15}, 271},
      {"Backspace", {8, 14}, 270},
      {"Ctrl-C", {3, 46}, 508},
      {"Ctrl-E", {5, 18}, 261},
      {"Alt-Q", {0, 16}, 218},
      {"Alt-N", {0, 49}, 188},
      {"Alt-L", {0, 38}, 504},
      {"Alt-8", {0, 127}, 508},
      {"Alt-P has no function", {0, 25}, 256 + 25},
      {"Alt-1 gives its scan code", {0, 120}, 256 + 120},
      {"Alt-K gives its scan code", {0, 37}, 256 + 37},
      {"Alt-Space is a blank", {32, 57}, 32},
      {"Alt and keypad digits", {0x82, 0}, 0x82},
      {"Alt and keypad digits, Esc", {27, 0}, 27},
      {"typed e acute: its code page 437 byte", {0x82, 0, false, 0xE9}, 0x82},
      {"typed character without a byte: no NUL, no key of the tables", {0, 0, false, 0x4E2D}, key::kText},
      {"Ctrl-Space is still NUL's key", {0, 3}, 256 + 3},
      {"unknown key", pc::kUnknown, 256},
  };
  const KeyTables tables = initialkeytables();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(translatekeystroke(tables, c.stroke), c.code);
  }
}

TEST(PcKeys, NamedKeystrokesCarryPcScanCodes) {
  struct Case {
    const char* name;
    KeyStroke stroke, want;
  };
  // Alt with a digit has a scan code of its own, 121 for Alt-2, not the 3 of the plain key. The
  // letter's case does not change the scan code, and a byte above ASCII gets scan code 0.
  const Case cases[] = {
      {"a", pc::typed('a'), {'a', 30}},   {"Z", pc::typed('Z'), {'Z', 44}},
      {"1", pc::typed('1'), {'1', 2}},    {"?", pc::typed('?'), {'?', 53}},
      {"space", pc::typed(' '), {' ', 57}}, {"Ctrl-A", pc::ctrl('a'), {1, 30}},
      {"Alt-A", pc::alt('A'), {0, 30}},   {"Alt-2", pc::alt('2'), {0, 121}},
      {"Alt-=", pc::alt('='), {0, 131}},  {"F12", pc::f(12), {0, 134}},
      {"Alt-F11", pc::altf(11), {0, 139}}, {"Shift-F10", pc::shiftf(10), {0, 93}},
      {"0x82", pc::typed(0x82), {0x82, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.stroke, c.want);
  }
}

}  // namespace
}  // namespace ostrel
