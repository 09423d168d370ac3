/*
 * Checks how terminal input becomes key strokes made of a character and a scan code. Input comes
 * in two ways: as a ready TerminalKey, by name or by typed character, or as the characters that
 * followed an Escape, which decodesequence turns into a TerminalKey first. Both ways end in
 * translatekey, so the same key has to give the same stroke in each table. Before decoding,
 * sequencecomplete tells whether more characters belong to the sequence, and reportlength picks
 * out what is an answer of the terminal and no key. The code page 437 tables behind the character
 * strokes are checked in both directions at the end.
 */
#include <gtest/gtest.h>

#include <string>

#include "devices/cp437.h"
#include "devices/terminal/keytranslate.h"

namespace ostrel::terminal {
namespace {

using TK = TerminalKey;

// One key and the stroke expected for it; the text names the row in a failure, since the rows
// share one loop.
struct Row {
  const char* what;
  TerminalKey key;
  KeyStroke stroke;
};

// The function keys come in blocks of twelve: 1 to 12 plain, 13 to 24 with Shift, 25 to 36 with
// Ctrl, 37 to 48 with Ctrl and Shift, 49 to 60 with Alt. KEY_F(38) is therefore F2 in the fourth
// block, and it falls back to the Ctrl stroke, 95. Scan codes run on from F1 to F10 (59 to 68,
// Ctrl from 94, Alt from 104), but F11 and F12 lie apart from 133 on, so one sum can't serve the
// whole block.
TEST(TranslateKey, KeysAsNcursesReportsThem) {
  // The digit ending a name such as kUP5 is 1 plus the modifiers, with Shift 1, Alt 2 and Ctrl 4:
  // 3 is Alt, 5 is Ctrl, 6 is Ctrl with Shift. The grey cursor keys carry 224 in place of a
  // character, plain or with Ctrl, but 0 with Alt; the keypad's 8 has 0 where Up has 224, which
  // keeps the two apart. What has no stroke gives {0, 255}, never an empty answer.
  const Row rows[] = {
      {"F1", TK::named("KEY_F(1)"), {0, 59}},
      {"F10", TK::named("KEY_F(10)"), {0, 68}},
      {"F11", TK::named("KEY_F(11)"), {0, 133}},
      {"F12", TK::named("KEY_F(12)"), {0, 134}},
      {"Shift-F1", TK::named("KEY_F(13)"), {0, 84}},
      {"Shift-F12", TK::named("KEY_F(24)"), {0, 136}},
      {"Ctrl-F1", TK::named("KEY_F(25)"), {0, 94}},
      {"Ctrl-F11", TK::named("KEY_F(35)"), {0, 137}},
      {"Ctrl-Shift-F2 is Ctrl-F2", TK::named("KEY_F(38)"), {0, 95}},
      {"Alt-F1", TK::named("KEY_F(49)"), {0, 104}},
      {"Alt-F12", TK::named("KEY_F(60)"), {0, 140}},
      {"Escape then F1 is Alt-F1", TK::named("KEY_F(1)", true), {0, 104}},
      {"Up", TK::named("KEY_UP"), {224, 72}},
      {"Down", TK::named("KEY_DOWN"), {224, 80}},
      {"Left", TK::named("KEY_LEFT"), {224, 75}},
      {"Right", TK::named("KEY_RIGHT"), {224, 77}},
      {"Ctrl-Up", TK::named("kUP5"), {224, 141}},
      {"Ctrl-Down", TK::named("kDN5"), {224, 145}},
      {"Ctrl-Left", TK::named("kLFT5"), {224, 115}},
      {"Ctrl-Right", TK::named("kRIT5"), {224, 116}},
      {"Ctrl-Shift-Right is Ctrl-Right", TK::named("kRIT6"), {224, 116}},
      {"Alt-Up", TK::named("kUP3"), {0, 152}},
      {"Shift-Up is Up", TK::named("KEY_SR"), {224, 72}},
      {"Shift-Left is Left", TK::named("KEY_SLEFT"), {224, 75}},
      {"Home", TK::named("KEY_HOME"), {224, 71}},
      {"End", TK::named("KEY_END"), {224, 79}},
      {"PgUp", TK::named("KEY_PPAGE"), {224, 73}},
      {"PgDn", TK::named("KEY_NPAGE"), {224, 81}},
      {"Ins", TK::named("KEY_IC"), {224, 82}},
      {"Del", TK::named("KEY_DC"), {224, 83}},
      {"Ctrl-Home", TK::named("kHOM5"), {224, 119}},
      {"Ctrl-End", TK::named("kEND5"), {224, 117}},
      {"Ctrl-PgUp", TK::named("kPRV5"), {224, 132}},
      {"Ctrl-PgDn", TK::named("kNXT5"), {224, 118}},
      {"Ctrl-Del", TK::named("kDC5"), {224, 147}},
      {"Alt-Home", TK::named("kHOM3"), {0, 151}},
      {"Alt-Del", TK::named("kDC3"), {0, 163}},
      {"keypad Enter", TK::named("KEY_ENTER"), {13, 224}},
      {"keypad slash", TK::named("kpDIV"), {'/', 224}},
      {"keypad star", TK::named("kpMUL"), {'*', 55}},
      {"keypad minus", TK::named("kpSUB"), {'-', 74}},
      {"keypad plus", TK::named("kpADD"), {'+', 78}},
      {"keypad 8", TK::named("ka2"), {0, 72}},
      {"keypad 5", TK::named("KEY_B2"), {0, 76}},
      {"keypad 0", TK::named("kpZRO"), {0, 82}},
      {"Shift-Tab", TK::named("KEY_BTAB"), {0, 15}},
      {"Backspace key", TK::named("KEY_BACKSPACE"), {8, 14}},
      {"Alt-Backspace", TK::named("KEY_BACKSPACE", true), {0, 14}},
      {"unknown name", TK::named("KEY_MOUSE"), {0, 255}},
      {"no name", TK::named(""), {0, 255}},
      {"unknown", TK::unknown(), {0, 255}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(translatekey(row.key), row.stroke);
  }
}

// A control character keeps its value and takes the scan code of its letter: 1 is Ctrl-A with 30,
// the code of a. The characters 8, 9, 13 and 27 belong to keys of their own instead, and 127
// becomes the same stroke as 8. Alt sets the character to 0, so Alt-a and Alt-A can't be told
// apart; Alt-Space is the exception and stays a plain space.
TEST(TranslateKey, Characters) {
  // Rows with two values leave the rest of the stroke at its defaults. Above ASCII the scan code
  // is 0 and the last value is the code point, so 0x4E2D, which has no code page byte, is still
  // known by its code point although its character is 0.
  const Row rows[] = {
      {"a", TK::typed('a'), {'a', 30}},
      {"Q", TK::typed('Q'), {'Q', 16}},
      {"7", TK::typed('7'), {'7', 8}},
      {"space", TK::typed(' '), {' ', 57}},
      {"tilde", TK::typed('~'), {'~', 41}},
      {"Enter", TK::typed(13), {13, 28}},
      {"Ctrl-J", TK::typed(10), {10, 28}},
      {"Tab", TK::typed(9), {9, 15}},
      {"Backspace as 8", TK::typed(8), {8, 14}},
      {"Backspace as 127", TK::typed(127), {8, 14}},
      {"Escape", TK::typed(27), {27, 1}},
      {"Ctrl-A", TK::typed(1), {1, 30}},
      {"Ctrl-C", TK::typed(3), {3, 46}},
      {"Ctrl-Z", TK::typed(26), {26, 44}},
      {"Ctrl-Space", TK::typed(0), {0, 3}},
      {"Ctrl-backslash", TK::typed(28), {28, 43}},
      {"Ctrl-]", TK::typed(29), {29, 27}},
      {"Alt-a", TK::typed('a', true), {0, 30}},
      {"Alt-A", TK::typed('A', true), {0, 30}},
      {"Alt-q", TK::typed('q', true), {0, 16}},
      {"Alt-1", TK::typed('1', true), {0, 120}},
      {"Alt-0", TK::typed('0', true), {0, 129}},
      {"Alt-/", TK::typed('/', true), {0, 53}},
      {"Alt-Enter", TK::typed(13, true), {0, 28}},
      {"Alt-Tab", TK::typed(9, true), {0, 165}},
      {"Alt-Escape", TK::typed(27, true), {0, 1}},
      {"Alt-Space", TK::typed(' ', true), {' ', 57}},
      {"Alt-Ctrl-A", TK::typed(1, true), {0, 30}},
      // Above ASCII: the code point, with the code page 437 byte where it has one.
      {"e acute", TK::typed(0xE9), {0x82, 0, false, 0xE9}},
      {"sharp s", TK::typed(0xDF), {0xE1, 0, false, 0xDF}},
      {"double box corner", TK::typed(0x2554), {0xC9, 0, false, 0x2554}},
      {"no-break space", TK::typed(0xA0), {0xFF, 0, false, 0xA0}},
      {"a character code page 437 lacks", TK::typed(0x4E2D), {0, 0, false, 0x4E2D}},
      {"e with a combining acute typed alone", TK::typed(0x301), {0, 0, false, 0x301}},
      {"Alt with such a character", TK::typed(0x4E2D, true), {0, 255}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(translatekey(row.key), row.stroke);
  }
}

// The text is what came after the Escape, without the Escape itself, so an empty text is the
// Escape key. A single character is that key with Alt, and this holds for [ and O too when nothing
// follows them.
TEST(DecodeSequence, WhatFollowsAnEscape) {
  struct Case {
    const char* what;
    std::u32string after;
    KeyStroke stroke;
  };
  // In [1;5A the letter names the key and the second number is the modifier, 5 for Ctrl; in [3;5~
  // the first number names the key, here Del. A modifier of 2 on a cursor key is dropped, on a
  // function key it counts. Sequences that are cut short, malformed or unknown give {0, 255}, and
  // a number too large for 32 bits must end there too, not wrap round to a known key.
  const Case cases[] = {
      {"lone Escape", U"", {27, 1}},
      {"Alt-x", U"x", {0, 45}},
      {"Alt-[", U"[", {0, 26}},
      {"Alt-O", U"O", {0, 24}},
      {"Up", U"[A", {224, 72}},
      {"Up in cursor-key mode", U"OA", {224, 72}},
      {"Ctrl-Up", U"[1;5A", {224, 141}},
      {"Alt-Left", U"[1;3D", {0, 155}},
      {"Shift-Right", U"[1;2C", {224, 77}},
      {"Home", U"[1~", {224, 71}},
      {"Home as H", U"[H", {224, 71}},
      {"End", U"[4~", {224, 79}},
      {"End as F", U"[F", {224, 79}},
      {"Ctrl-End", U"[1;5F", {224, 117}},
      {"Ins", U"[2~", {224, 82}},
      {"Del", U"[3~", {224, 83}},
      {"Ctrl-Del", U"[3;5~", {224, 147}},
      {"PgUp", U"[5~", {224, 73}},
      {"Ctrl-PgDn", U"[6;5~", {224, 118}},
      {"F1", U"OP", {0, 59}},
      {"Shift-F1", U"[1;2P", {0, 84}},
      {"Ctrl-F1", U"[1;5P", {0, 94}},
      {"Alt-F1", U"[1;3P", {0, 104}},
      {"F4", U"OS", {0, 62}},
      {"F5", U"[15~", {0, 63}},
      {"Shift-F5", U"[15;2~", {0, 88}},
      {"F10", U"[21~", {0, 68}},
      {"F11", U"[23~", {0, 133}},
      {"F12", U"[24~", {0, 134}},
      {"Shift-F12", U"[24;2~", {0, 136}},
      {"Ctrl-F12", U"[24;5~", {0, 138}},
      {"Alt-F11", U"[23;3~", {0, 139}},
      {"Shift-Tab", U"[Z", {0, 15}},
      {"keypad Enter", U"OM", {13, 224}},
      {"keypad slash", U"Oo", {'/', 224}},
      {"keypad star", U"Oj", {'*', 55}},
      {"keypad minus", U"Om", {'-', 74}},
      {"keypad plus", U"Ok", {'+', 78}},
      {"keypad 7", U"Ow", {0, 71}},
      {"keypad 3", U"Os", {0, 81}},
      {"keypad point", U"On", {0, 83}},
      {"Ctrl-Tab as CSI u", U"[9;5u", {0, 148}},
      {"Ctrl-Enter as CSI u", U"[13;5u", {10, 28}},
      {"unknown final", U"[1;5X", {0, 255}},
      {"unknown number", U"[99~", {0, 255}},
      {"partial", U"[1;5", {0, 255}},
      {"garbage parameters", U"[1:5A", {0, 255}},
      {"too many parameters", U"[1;2;3A", {0, 255}},
      {"huge parameter", U"[99999999999~", {0, 255}},
      {"unknown SS3", U"Oz", {0, 255}},
      {"two characters", U"ab", {0, 255}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(translatekey(decodesequence(c.after)), c.stroke);
  }
}

// Digits and semicolons leave a sequence open; a letter or ~ closes it. A bare [ or O counts as
// unfinished here, though decodesequence reads it as Alt-[ or Alt-O, so a reader can't wait for
// completeness alone.
TEST(DecodeSequence, CompleteWhenTheFinalCharacterArrived) {
  EXPECT_FALSE(sequencecomplete(U""));
  EXPECT_FALSE(sequencecomplete(U"["));
  EXPECT_FALSE(sequencecomplete(U"[1;5"));
  EXPECT_TRUE(sequencecomplete(U"[1;5A"));
  EXPECT_TRUE(sequencecomplete(U"[15~"));
  EXPECT_FALSE(sequencecomplete(U"O"));
  EXPECT_TRUE(sequencecomplete(U"OP"));
  EXPECT_TRUE(sequencecomplete(U"x"));
}

// What a terminal sends of its own accord, answering a question, is no key;
// keys that look alike (F3 with a modifier) stay keys.
TEST(DecodeSequence, TheTerminalsReportsAreNoKeys) {
  struct Case {
    std::u32string after;  // what followed the Escape
    std::size_t length;    // of the report at its start, 0 for none
  };
  // F3 with a modifier has the form of a cursor report for row 1. A modifier is at least 2, so
  // [1;1R can be a report, while [1;2R and [1;5R are left to the key. The length counts the
  // characters after the Escape, with the BEL or the two of ST that end a string: ]10;? and ST
  // make 5 + 2 = 7.
  const Case cases[] = {
      {U"[3;1R", 5},             // the cursor on row 3, column 1
      {U"[24;80R", 7},
      {U"[1;1R", 5},             // row 1, column 1: no modifier is 1
      {U"[1;5R", 0},             // Ctrl+F3
      {U"[1;2R", 0},             // Shift+F3
      {U"[R", 0},
      {U"[?1;2c", 6},            // device attributes
      {U"[>41;351;0c", 11},
      {U"[=1c", 4},
      {U"[c", 0},
      {U"[0n", 3},               // device status
      {U"[I", 2},                // focus in and out
      {U"[O", 2},
      {U"[8;25;80t", 9},         // the window's size
      {U"]11;rgb:0000/0000/0000\a", 23},  // a colour, ended by BEL
      {U"]10;?\x1b\\", 7},      // ended by ST
      {U"Pzz\x1b\\", 5},        // a device control string
      {U"]11;unfinished", 0},
      {U"[3;1R[24;1R", 5},       // one report at a time
      {U"[A", 0},                // cursor up
      {U"[15;5~", 0},            // Ctrl+F5
      {U"OR", 0},                // F3
      {U"x", 0},                 // Alt+x
      {U"", 0},
  };
  for (const Case& c : cases) {
    // Each code point is narrowed to a char for the trace, which loses nothing because the table
    // holds ASCII.
    SCOPED_TRACE(std::string(c.after.begin(), c.after.end()));
    EXPECT_EQ(reportlength(c.after), c.length);
  }
}

TEST(CodePage437, GlyphsAndBack) {
  // NUL shows as a blank, the glyph that belongs to byte 32, so it can't be had back from its
  // glyph; the loop below starts at 1 for that reason.
  EXPECT_EQ(glyphof(0), U' ');
  EXPECT_EQ(glyphof('A'), U'A');
  EXPECT_EQ(glyphof(0x01), U'\u263A');
  EXPECT_EQ(glyphof(0x7F), U'\u2302');
  EXPECT_EQ(glyphof(0xC9), U'\u2554');
  EXPECT_EQ(glyphof(0xCD), U'\u2550');
  EXPECT_EQ(glyphof(0xBB), U'\u2557');
  EXPECT_EQ(glyphof(0xBA), U'\u2551');
  EXPECT_EQ(glyphof(0xC8), U'\u255A');
  EXPECT_EQ(glyphof(0xBC), U'\u255D');
  EXPECT_EQ(glyphof(0xFF), U'\u00A0');
  // Every byte but NUL has a glyph of its own, and the glyph gives it back.
  for (int byte = 1; byte < 256; ++byte) {
    SCOPED_TRACE(byte);
    const auto back = byteofglyph(glyphof(static_cast<uint8_t>(byte)));
    // This has to stop the test, since the next line reads the optional's value.
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, byte);
  }
  EXPECT_FALSE(byteofglyph(U'\u4E2D').has_value());
}

}  // namespace
}  // namespace ostrel::terminal
