/*
 * Checks how the characters after an Escape are read as a mouse report. decodemouse gives two
 * answers: whether the sequence is the mouse's at all, and the click or wheel turn in it, if there
 * is one to act on. A sequence can be the mouse's and still carry no report, which lets a caller
 * swallow it without taking it for a key. sequencecomplete, shared with the keys, has to find the
 * end of such a report first.
 */
#include "devices/terminal/mousetranslate.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "devices/terminal/keytranslate.h"

namespace ostrel::terminal {
namespace {

using Kind = MouseReport::Kind;

// Every SGR report is taken whole as a mouse report (never a key); the editor acts on a
// press of the main button and on the wheel, at the cell from 0, columns above 223 too.
TEST(DecodeMouse, SgrReportsAsClicksAndWheelTurnsOrNothing) {
  // In [<0;10;5M the numbers are button, column and row from 1, and the report holds row then
  // column from 0: 4, 9. The button number adds 4 for Shift, 8 for Alt, 16 for Ctrl, 32 for motion
  // and 64 for the wheel, so 80 is the wheel with Ctrl. The older form sends each value plus 32 as
  // one character: * is 42, column 10, and $ is 36, row 4, which gives 3, 9.
  const struct {
    const char* what;
    std::u32string after;
    bool mouse;
    std::optional<MouseReport> report;
  } cases[] = {
      {"main button pressed at the top left", U"[<0;1;1M", true, MouseReport{Kind::Click, 0, 0}},
      {"main button pressed", U"[<0;10;5M", true, MouseReport{Kind::Click, 4, 9}},
      {"a column above 223", U"[<0;300;2M", true, MouseReport{Kind::Click, 1, 299}},
      {"a column above 1000", U"[<0;1201;60M", true, MouseReport{Kind::Click, 59, 1200}},
      {"wheel up", U"[<64;7;3M", true, MouseReport{Kind::WheelUp, 2, 6}},
      {"wheel down", U"[<65;7;3M", true, MouseReport{Kind::WheelDown, 2, 6}},
      {"the release", U"[<0;10;5m", true, std::nullopt},
      {"the middle button", U"[<1;10;5M", true, std::nullopt},
      {"the right button", U"[<2;10;5M", true, std::nullopt},
      {"shift with the click", U"[<4;10;5M", true, std::nullopt},
      {"alt with the click", U"[<8;10;5M", true, std::nullopt},
      {"ctrl with the click", U"[<16;10;5M", true, std::nullopt},
      {"ctrl with the wheel", U"[<80;10;5M", true, std::nullopt},
      {"a drag", U"[<32;10;5M", true, std::nullopt},
      {"column 0 (none such)", U"[<0;0;5M", true, std::nullopt},
      {"a key, not the mouse", U"[1;5A", false, std::nullopt},
      {"the older form: a press", U"[M *$", true, MouseReport{Kind::Click, 3, 9}},
      {"the older form: the wheel", U"[Ma*$", true, MouseReport{Kind::WheelDown, 3, 9}},
      {"the older form: a release", U"[M#*$", true, std::nullopt},
      {"two numbers only", U"[<0;10M", false, std::nullopt},
      {"four numbers", U"[<0;10;5;1M", false, std::nullopt},
      {"an empty number", U"[<0;;5M", false, std::nullopt},
      {"a letter inside", U"[<0;1x;5M", false, std::nullopt},
      {"a number too large", U"[<0;99999999;5M", false, std::nullopt},
      {"cut short", U"[<0;10;5", false, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const MouseSequence got = decodemouse(c.after);
    EXPECT_EQ(got.mouse, c.mouse);
    EXPECT_EQ(got.report, c.report);
  }
}

// The sequence reader keeps reading a report up to its final letter.
TEST(DecodeMouse, AReportIsOneCompleteSequence) {
  // Only the final letter ends it, M for a press and m for a release; the < and the numbers leave
  // it open.
  EXPECT_FALSE(sequencecomplete(U"[<0;10;5"));
  EXPECT_TRUE(sequencecomplete(U"[<0;10;5M"));
  EXPECT_TRUE(sequencecomplete(U"[<65;300;40m"));
}

}  // namespace
}  // namespace ostrel::terminal
