/*
 * Runs the operand parsers over tables of literal texts and checks what they hand back: counts,
 * hex digit pairs, delimited strings and screen rows. The first three read from a position inside
 * the text and move it on, so the result code, the value and the stopping place are all compared.
 * The row parser takes a whole operand with the first and last row of a screen, and returns both
 * the row and the form it was written in. In these tables 0 stands for accepted and 5 for refused.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/counts.h"
#include "core/hexstrings.h"
#include "command/screenrow.h"

namespace ostrel {
namespace {

TEST(Counts, ReadCountsOrNameTheWordThatIsNone) {
  struct Case { std::string text; int rc; int value; int32_t longvalue; std::string message; int position; };
  // The rc column belongs to getcount alone. For getlcount a longvalue of -1 marks a refusal,
  // because the two differ in range: 32768 is too large for getcount, whose limit is 32767, but
  // getlcount takes it. Text without a word counts as 1, and "*" gives the largest value of each
  // kind.
  const Case cases[] = {
      {"", 0, 1, 1, "", 0},
      {"   ", 0, 1, 1, "", 3},
      {" 12 rest", 0, 12, 12, "", 3},
      {"*", 0, 32767, 2147483647, "", 1},
      {"*x", 0, 32767, 2147483647, "", 1},     // nothing after the "*" is looked at
      {"007", 0, 7, 7, "", 3},
      {"0", 0, 0, 0, "", 1},
      {"-5", 5, -1, -1, "Not a valid number: -5", 2},
      {"+5", 5, -1, -1, "Not a valid number: +5", 2},
      {"5x y", 5, -1, -1, "Not a valid number: 5x", 2},
      {"32767", 0, 32767, 32767, "", 5},
      {"32768", 5, -1, 32768, "Not a valid number: 32768", 5},
      {"2147483648", 5, -1, -1, "Not a valid number: 2147483648", 10},
      {"99999999999999999999999", 5, -1, -1, "Not a valid number: 99999999999999999999999", 23},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Starting at -1 shows that a refused count leaves the caller's variable alone.
    int value = -1;
    int position = 0;
    Message message;
    EXPECT_EQ(getcount(value, c.text, position, message), c.rc);
    EXPECT_EQ(value, c.rc == 0 ? c.value : -1);
    EXPECT_EQ(message.str(), c.rc == 0 ? "" : c.message);
    // The position moves past the word even when it is refused: "5x y" stops at 2, on the blank.
    EXPECT_EQ(position, c.position);

    int32_t longvalue = -1;
    position = 0;
    Message longmessage;
    const int longrc = getlcount(longvalue, c.text, position, longmessage);
    EXPECT_EQ(longvalue, c.longvalue);
    EXPECT_EQ(longrc, c.longvalue == -1 ? 5 : 0);
    EXPECT_EQ(position, c.position);
  }
}

TEST(Counts, AVeryLongWordIsCutToTheMessageBuffer) {
  const std::string word(300, 'x');
  int value = 0;
  int position = 0;
  Message message;
  EXPECT_EQ(getcount(value, word, position, message), 5);
  // The fixed part is 20 characters long, so 107 more make 127. Only the message is cut; the
  // position still passes all 300 characters of the word.
  EXPECT_EQ(message.str(), "Not a valid number: " + std::string(107, 'x'));
  EXPECT_EQ(position, 300);
}

TEST(HexStrings, DigitPairsBecomeBytes) {
  struct Case { std::string text; int rc; std::string bytes; int position; };
  // Pairs are formed from the right: "414'" becomes 04 14, while the leading zero of "041'" adds
  // no byte and leaves just 41. A zero byte, a bad digit or no digits at all is refused. The
  // position stops on the closing quote or at the end of the text, after a refusal too.
  const Case cases[] = {
      {"414'", 0, "\x04\x14", 3},
      {"0414'", 0, "\x04\x14", 4},
      {"041'", 0, "\x41", 3},
      {"4142", 0, "AB", 4},
      {"61aF'rest", 0, "a\xaf", 4},
      {"00'", 5, "", 2},
      {"4100'", 5, "", 4},
      {"0'", 5, "", 1},
      {"'", 5, "", 0},
      {"", 5, "", 0},
      {"4G'", 5, "", 2},
      {"41 42'", 5, "", 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // An accepted constant must replace the old contents, not be added to them.
    std::string bytes = "junk";
    int position = 0;
    EXPECT_EQ(hexstring(bytes, c.text, position), c.rc);
    if (c.rc == 0) {
      EXPECT_EQ(bytes, c.bytes);
    }
    EXPECT_EQ(position, c.position);
  }
  // The explicit length of 4 is needed to carry the zero byte into the string; without it the text
  // would end after "A".
  EXPECT_EQ(hextext(std::string("A\x00\xff\x0a", 4)), "4100FF0A");
  EXPECT_EQ(hextext(""), "");
}

TEST(DelimitedStrings, ReadUpToTheDelimiterOrTheEnd) {
  struct Case { std::string text; char delimiter; bool hex; int rc; std::string out; char delimiterafter; int position; };
  // A blank delimiter asks delimstring to take the first nonblank character as the delimiter and
  // hand it back. With '/' given, "b/c/" is read from its first character and stops at 2, past the
  // closing slash. A missing closing delimiter is accepted, and so is a missing closing quote in a
  // hex constant.
  const Case cases[] = {
      {"  /abc/ 3", ' ', false, 0, "abc", '/', 7},
      {"/abc", ' ', false, 0, "abc", '/', 4},
      {"//", ' ', false, 0, "", '/', 2},
      {"/", ' ', false, 0, "", '/', 1},
      {"   ", ' ', false, 5, "", ' ', 3},
      {"", ' ', false, 5, "", ' ', 0},
      {"b/c/", '/', false, 0, "b", '/', 2},          // the delimiter is already known
      {"/x'41'/", ' ', false, 0, "x'41'", '/', 7},
      {"/x'41'/", ' ', true, 0, "A", '/', 7},
      {"/X'4142'/", ' ', true, 0, "AB", '/', 9},
      {"/x'/", ' ', true, 0, "x'", '/', 4},           // too short to be a constant
      {"/X'4G'/", ' ', true, 5, "", '/', 7},
      {"/x'00'/", ' ', true, 5, "", '/', 7},
      {"/X'", ' ', true, 0, "X'", '/', 3},
      {"/x'41", ' ', true, 0, "A", '/', 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string out;
    char delimiter = c.delimiter;
    int position = 0;
    EXPECT_EQ(delimstring(out, delimiter, c.text, position, c.hex), c.rc);
    if (c.rc == 0) {
      EXPECT_EQ(out, c.out);
    }
    EXPECT_EQ(delimiter, c.delimiterafter);
    EXPECT_EQ(position, c.position);
  }
}

TEST(ScreenRows, FormsOnATwentyFiveRowScreen) {
  struct Case { std::string operand; int rc; int row; RowKind kind; int number; std::string message; };
  // Rows count from 0 but absolute operands from 1, so "5" gives row 4. "+3" is added to the top
  // row 0, "-1" is taken from the bottom row 24, and "M" is 0 + 25 / 2 = 12.
  const Case cases[] = {
      {"M", 0, 12, RowKind::Middle, 0, ""},
      {"M+2", 0, 14, RowKind::Middle, 2, ""},
      {"M-3", 0, 9, RowKind::Middle, -3, ""},
      {"+3", 0, 3, RowKind::FromTop, 3, ""},
      {"-1", 0, 23, RowKind::FromBottom, -1, ""},
      {"5", 0, 4, RowKind::Absolute, 4, ""},
      {"", 5, 0, RowKind::Absolute, 0, "Operand missing"},
      {"X", 5, 0, RowKind::Absolute, 0, "Not a decimal number: X"},
      {"+", 5, 0, RowKind::Absolute, 0, "Not a decimal number: "},
      {"M+", 5, 0, RowKind::Absolute, 0, "Not a decimal number: +"},
      {"-2x", 5, 0, RowKind::Absolute, 0, "Not a decimal number: 2x"},
      {"99999", 5, 0, RowKind::Absolute, 0, "Not a decimal number: 99999"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.operand);
    int row = -99;
    RowSetting form{RowKind::Absolute, -99};
    Message message;
    EXPECT_EQ(screenrow(0, 24, c.operand, row, form, message), c.rc);
    EXPECT_EQ(message.str(), c.message);
    if (c.rc != 0) continue;
    EXPECT_EQ(row, c.row);
    EXPECT_EQ(form.kind, c.kind);
    EXPECT_EQ(form.number, c.number);
  }
}

TEST(ScreenRows, AScreenLowerDownCountsFromItsOwnTop) {
  int row = 0;
  RowSetting form;
  Message message;
  ASSERT_EQ(screenrow(13, 24, "M", row, form, message), 0);
  // Rows 13 to 24 are 12 rows, so the middle is 13 + 6 = 19. Averaging the two ends would give 18.
  EXPECT_EQ(row, 13 + 12 / 2);
  ASSERT_EQ(screenrow(13, 24, "+1", row, form, message), 0);
  EXPECT_EQ(row, 14);
  ASSERT_EQ(screenrow(13, 24, "-2", row, form, message), 0);
  EXPECT_EQ(row, 22);
}

}  // namespace
}  // namespace ostrel
