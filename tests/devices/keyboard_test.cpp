/*
 * Tests reading keys, waiting for them and editing a one-line field, with a scripted keyboard and
 * a display in memory in place of a terminal. A test queues key strokes and shift states, calls
 * the function, and then checks the returned key or text, the screen's rows, the beeps and the
 * callbacks. Tests on the shared fixture call open before they read keys, while the table tests
 * for the field build an editor of their own for each case. A resize before open sets the starting
 * size; one after it is met during the next wait.
 */
#include <gtest/gtest.h>

#include <string>

#include "devicefixture.h"
#include "devices/keyboard.h"
#include "devices/keycodes.h"
#include "devices/screenbuffer.h"

namespace ostrel::testing {
namespace {

class KeyboardTest : public DeviceTest {};

// The return value says whether there was a key, and the code is set to -1 when there was none,
// even if it held something else before. A function key comes as a code above 255, so it cannot be
// taken for a byte.
TEST_F(KeyboardTest, ReadKeyWithNothingWaitingGivesMinusOne) {
  open();
  int code = 0;
  EXPECT_EQ(readkey(editor, code), 0);
  EXPECT_EQ(code, -1);
  keyboard.push(pc::f(3));
  EXPECT_EQ(readkey(editor, code), 1);
  EXPECT_EQ(code, 317);
}

// A character above ASCII comes with its code point, for a field of UTF-8 text;
// any other key, and an empty poll, clears it.
TEST_F(KeyboardTest, TypedCharactersCarryTheirCodePoint) {
  open();
  struct Case {
    const char* what;
    KeyStroke stroke;
    int code;
    // The code point expected from typedtext after the key, 0 for none.
    char32_t text;
  };
  const Case cases[] = {
      {"e acute", {0x82, 0, false, 0xE9}, 0x82, 0xE9},
      {"sharp s", {0xE1, 0, false, 0xDF}, 0xE1, 0xDF},
      {"a CJK character", {0, 0, false, 0x4E2D}, key::kText, 0x4E2D},
      {"a plain key after it", pc::typed('a'), 'a', 0},
      // A code page 437 byte that the tables or the keypad give: its character.
      {"Alt and keypad digits", {0x82, 0}, 0x82, 0xE9},
      {"Alt+Q", pc::alt('q'), 0xDA, 0x250C},
      {"a control byte stays a byte", {0x01, 0}, 0x01, 0},
  };
  // The cases share one editor and run in order. The plain key after the CJK character shows that
  // the code point of the key before does not stay.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    keyboard.push(c.stroke);
    int code = 0;
    ASSERT_EQ(readkey(editor, code), 1);
    EXPECT_EQ(code, c.code);
    EXPECT_EQ(typedtext(editor), c.text);
  }
  // The first read takes the character, the second finds nothing waiting and must clear its code
  // point.
  keyboard.push({0, 0, false, 0xE9});
  int code = 0;
  readkey(editor, code);
  readkey(editor, code);
  EXPECT_EQ(typedtext(editor), 0U);
}

TEST_F(KeyboardTest, KeyWaitShowsCapsAndNumWhileWaiting) {
  open();
  ShiftState caps;
  caps.capslock = true;
  // A queued shift state is what the wait sees before the key comes: first Caps Lock alone, then
  // Num Lock alone.
  keyboard.pushshift(caps);
  ShiftState num;
  num.numlock = true;
  keyboard.pushshift(num);
  keyboard.push(pc::kEnter);
  const int shownbefore = display.showcount;
  EXPECT_EQ(keywait(editor), key::kEnter);
  // NUM starts at column 65 and CAPS would start at 69. The blanks there show that CAPS was taken
  // off again when its lock went off.
  EXPECT_EQ(display.rowtext(0).substr(65, 10), "NUM       ");
  // The indicators must reach the display during the wait, not just the buffer.
  EXPECT_GT(display.showcount, shownbefore);
  // Only characters are written: the attributes under the indicators stay.
  EXPECT_EQ(display.cellat(0, 65).attribute, 0);
}

TEST_F(KeyboardTest, IndicatorsFollowTheScreenWidth) {
  display.resizeto(10, 40);
  open();
  ShiftState caps;
  caps.capslock = true;
  keyboard.pushshift(caps);
  keyboard.push(pc::kEnter);
  keywait(editor);
  // CAPS starts 11 columns before the right edge: 40 - 11 = 29 here, and 69 on a screen of 80
  // columns.
  EXPECT_EQ(display.rowtext(0).substr(29, 5), "CAPS ");
}

TEST_F(KeyboardTest, KeyWaitLabelsDrawsTheLabelsWhileWaiting) {
  open();
  int drawn = 0;
  editor.devices.showlabels = [&drawn](Editor&) { ++drawn; };
  keyboard.pushshift(ShiftState{});
  keyboard.pushshift(ShiftState{});
  keyboard.push(pc::kEscape);
  EXPECT_EQ(keywaitlabels(editor), key::kEscape);
  // Two shift states were queued before the key, and the labels were drawn once for each.
  EXPECT_EQ(drawn, 2);
  keyboard.push(pc::kEscape);
  keywait(editor);
  EXPECT_EQ(drawn, 2);
}

TEST_F(KeyboardTest, ShiftQueriesReadTheKeyboard) {
  open();
  EXPECT_FALSE(altdown(editor) || ctrldown(editor) || shiftdown(editor));
  keyboard.shift.alt = true;
  // The right shift key alone is enough for shiftdown.
  keyboard.shift.rightshift = true;
  EXPECT_TRUE(altdown(editor));
  EXPECT_FALSE(ctrldown(editor));
  EXPECT_TRUE(shiftdown(editor));
}

TEST_F(KeyboardTest, BeepHonoursSound) {
  open();
  beep(editor);
  editor.settings.sound = false;
  beep(editor);
  // Two calls but one beep: the second came with sound off.
  EXPECT_EQ(display.beeps, 1);
}

TEST_F(KeyboardTest, ResizeWhileWaitingResizesTheBufferAndTellsTheScreen) {
  open();
  putstring(buffer(), 0, 0, "kept", 7);
  int told = 0;
  editor.devices.onresize = [&told](Editor&) { ++told; };
  display.resizeto(30, 100);
  keyboard.push(pc::kEnter);
  // keywait deals with the new size and goes on waiting until Enter, unlike keywaitlabels in the
  // next test.
  keywait(editor);
  EXPECT_EQ(told, 1);
  EXPECT_EQ(buffer().rows(), 30);
  EXPECT_EQ(buffer().columns, 100);
  // Text that was in the buffer survives the change of size.
  EXPECT_EQ(getrow(buffer(), 0, 0, 4), "kept");
  // The indicators move with the right edge: 100 - 11 = 89.
  EXPECT_EQ(editor.devices.capscolumn, 89);
}

TEST_F(KeyboardTest, AResizeEndsTheEditingLoopsWaitAndTheKeyStaysForTheNext) {
  open();
  int told = 0;
  editor.devices.onresize = [&told](Editor&) { ++told; };
  display.resizeto(30, 100);
  keyboard.push(pc::kEnter);
  // kNone hands control back after a resize, so the caller can draw again before it waits. Enter
  // is not lost: the next call returns it, and the resize is not reported twice.
  EXPECT_EQ(keywaitlabels(editor), key::kNone);
  EXPECT_EQ(told, 1);
  EXPECT_EQ(keywaitlabels(editor), key::kEnter);
  EXPECT_EQ(told, 1);
}

struct FieldCase {
  const char* name;
  std::vector<KeyStroke> keys;
  int last;            // the field is row 5, columns 0 to last
  // Esc gives "\x1b", so a caller can tell it from a field left empty, which gives "".
  std::string result;
  int beeps;
};

std::vector<KeyStroke> text(std::string_view s) {
  std::vector<KeyStroke> keys;
  for (char c : s) keys.push_back(pc::typed(static_cast<uint8_t>(c)));
  return keys;
}

// Takes the first list by value, so it can be extended and returned while the caller's list stays
// as it was.
std::vector<KeyStroke> operator+(std::vector<KeyStroke> a, const std::vector<KeyStroke>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST_F(KeyboardTest, EditFieldKeys) {
  const std::vector<KeyStroke> enter = {pc::kEnter};
  // The last column belongs to the field, and filling it beeps because the cursor cannot move on.
  // With last = 3, "abcde" puts d in column 3 with one beep, then e overwrites it with a second,
  // which gives "abce". In the same way "abc" fills a field with last = 2 and beeps once, and the
  // x that cannot be inserted beeps again.
  const FieldCase cases[] = {
      {"typed text", text("abc") + enter, 79, "abc", 0},
      {"blanks around are dropped", text("  ab  ") + enter, 79, "ab", 0},
      {"Esc", text("abc") + std::vector<KeyStroke>{pc::kEscape}, 79, "\x1b", 0},
      {"empty", enter, 79, "", 0},
      {"backspace moves left without deleting",
       text("ab") + std::vector<KeyStroke>{pc::kBackspace, pc::kBackspace, pc::kBackspace} + enter, 79, "ab", 1},
      {"replace past the last column overwrites it and beeps", text("abcde") + enter, 3, "abce", 2},
      {"insert mode", text("ac") + std::vector<KeyStroke>{pc::kLeft, pc::kInsert} + text("b") + enter, 79, "abc",
       0},
      {"insert into a full field beeps",
       text("abc") + std::vector<KeyStroke>{pc::kHome, pc::kInsert} + text("x") + enter, 2, "abc", 2},
      {"delete", text("abc") + std::vector<KeyStroke>{pc::kHome, pc::kDelete} + enter, 79, "bc", 0},
      {"erase to the end of the field",
       text("abcd") + std::vector<KeyStroke>{pc::kHome, pc::kRight, pc::kRight, {'-', 74}} + enter, 79, "ab", 0},
      {"ctrl-end erases too", text("abcd") + std::vector<KeyStroke>{pc::kLeft, pc::kLeft, pc::kCtrlEnd} + enter, 79,
       "ab", 0},
      {"end goes behind the text", text("ab") + std::vector<KeyStroke>{pc::kHome, pc::kEnd} + text("c") + enter, 79,
       "abc", 0},
      {"tab goes to the last column", text("a") + std::vector<KeyStroke>{pc::kTab} + text("z") + enter, 9,
       "a        z", 1},
      {"backtab goes to the start", text("ab") + std::vector<KeyStroke>{pc::kBacktab} + text("x") + enter, 79, "xb",
       0},
      {"right stops at the last column", std::vector<KeyStroke>{pc::kRight, pc::kRight, pc::kRight} + enter, 1, "",
       2},
      {"other keys beep", std::vector<KeyStroke>{pc::f(1), pc::kUnknown, pc::kUp} + enter, 79, "", 3},
  };
  // A new editor, display and keyboard for each case keep beeps, leftover keys and insert mode
  // from reaching the next one.
  for (const FieldCase& c : cases) {
    SCOPED_TRACE(c.name);
    Editor fresh;
    MemoryDisplay screen;
    ScriptedKeyboard keys;
    fresh.devices.port = &screen;
    fresh.devices.keyboard = &keys;
    ASSERT_TRUE(initscreen(fresh, ""));
    for (const KeyStroke& k : c.keys) keys.push(k);
    EXPECT_EQ(editfield(fresh, 5, 0, c.last), c.result);
    EXPECT_EQ(screen.beeps, c.beeps);
    // The field must read up to the closing Enter or Esc and not stop before it.
    EXPECT_TRUE(keys.exhausted());
  }
}

// Under a UTF-8 locale the field takes characters: a file name is UTF-8 text.
TEST(EditFieldUtf8, TakesCharactersWholeUnderAUtf8Locale) {
  const KeyStroke u{0x81, 0, false, 0xFC};       // u with diaeresis, code page 437 0x81
  // Byte 0 means that the code point is all there is to go by.
  const KeyStroke zhong{0, 0, false, 0x4E2D};    // a wide character without a code page 437 byte
  struct Case {
    const char* name;
    bool utf8;
    std::vector<KeyStroke> keys;
    std::string result;
    int beeps;
  };
  // A wide character takes two columns but is one step for the cursor and one unit to delete.
  // Typing x over it replaces both columns, so no half is left. Without a UTF-8 locale both
  // characters are refused with a beep each, although the first has a byte of its own.
  const Case cases[] = {
      {"characters go in as UTF-8", true, {pc::typed('a'), u, zhong, pc::typed('b'), pc::kEnter},
       "a\xC3\xBC\xE4\xB8\xAD" "b", 0},
      {"left steps over a wide character whole", true, {zhong, pc::kLeft, pc::typed('x'), pc::kEnter}, "x", 0},
      {"delete takes a wide character whole", true, {zhong, pc::typed('b'), pc::kHome, pc::kDelete, pc::kEnter},
       "b", 0},
      {"insert shifts whole characters", true,
       {zhong, pc::kHome, pc::kInsert, u, pc::kEnter}, "\xC3\xBC\xE4\xB8\xAD", 0},
      {"not a UTF-8 locale: a name is ASCII, as always", false, {u, zhong, pc::kEnter}, "", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Editor fresh;
    fresh.devices.utf8locale = c.utf8;
    MemoryDisplay screen;
    ScriptedKeyboard keys;
    fresh.devices.port = &screen;
    fresh.devices.keyboard = &keys;
    ASSERT_TRUE(initscreen(fresh, ""));
    for (const KeyStroke& k : c.keys) keys.push(k);
    EXPECT_EQ(editfield(fresh, 5, 0, 79), c.result);
    EXPECT_EQ(screen.beeps, c.beeps);
  }
}

TEST_F(KeyboardTest, EditFieldShowsInsertModeAndTheCursor) {
  open();
  keyboard.push(pc::kInsert);
  keyboard.push(pc::kEnter);
  editfield(editor, 5, 2, 40);
  // On 80 columns INS starts at column 74, to the right of CAPS.
  EXPECT_EQ(display.rowtext(0).substr(74, 4), "INS ");
  // The drawn cursor stands at the field's start.
  EXPECT_EQ(buffer().cursorrow, 5);
  // Insert and Enter do not move the cursor, so it is still where the field starts.
  EXPECT_EQ(buffer().cursorcolumn, 2);
}

TEST_F(KeyboardTest, EditFieldOffTheScreenStaysOnIt) {
  display.resizeto(1, 1);
  open();
  type("xy");
  keyboard.push(pc::kEnter);
  // The field lies outside a screen of one cell and shrinks to that cell, so y overwrites x.
  EXPECT_EQ(editfield(editor, 15, 0, 79), "y");
}

TEST_F(KeyboardTest, AFreshIdLineKeepsItsTextUnderIndicatorsThatAreOff) {
  display.resizeto(10, 40);
  open();
  puttext(*editor.devices.display, 0, 0, std::string(40, 'i'));
  // Row 0 has been written anew. After the reset, indicators that are off are not written as
  // blanks, which would cut holes in the new text.
  resetindicators(editor);
  keyboard.push(pc::kEnter);
  keywait(editor);
  EXPECT_EQ(getrow(*editor.devices.display, 0, 0, 40), std::string(40, 'i'));

  ShiftState caps;
  caps.capslock = true;
  keyboard.pushshift(caps);
  keyboard.push(pc::kEnter);
  keywait(editor);
  EXPECT_EQ(display.rowtext(0).substr(29, 5), "CAPS ") << "an indicator that is on is written again";
}

}  // namespace
}  // namespace ostrel::testing
