/*
 * Turns the characters after an Escape into a click or wheel step at a zero-based row and column.
 * decodemouse hands the five-character form to decodelegacy and parses the SGR form itself. Both
 * set mouse once the shape fits and fill report only for events to act on, so
 * Terminal::mousestroke can swallow the others.
 */
#include "devices/terminal/mousetranslate.h"

#include <array>
#include <cstddef>

namespace ostrel::terminal {

namespace {

constexpr int kModifierBits = 4 | 8 | 16;  // Shift, Alt, Ctrl
constexpr int kMotionBit = 32;
constexpr int kWheelBit = 64;
constexpr int kMainButton = 0;
constexpr int kWheelUp = kWheelBit;
constexpr int kWheelDown = kWheelBit + 1;
// Far above any screen; a larger number is no report.
constexpr int kNumberMax = 1 << 20;

// The report of a terminal that does not know the SGR form: "ESC [ M" and three
// characters, each the number plus 32.
MouseSequence decodelegacy(std::u32string_view after) {
  MouseSequence result;
  result.mouse = true;
  const int button = static_cast<int>(after[2]) - 32;
  // The terminal counts cells from 1, so 33 removes the offset of 32 and that 1: '!' (33) is
  // column 0.
  const int column = static_cast<int>(after[3]) - 33;
  const int row = static_cast<int>(after[4]) - 33;
  if (button < 0 || column < 0 || row < 0 || (button & (kModifierBits | kMotionBit)) != 0) return result;
  if (button == kMainButton) result.report = MouseReport{MouseReport::Kind::Click, row, column};
  if (button == kWheelUp) result.report = MouseReport{MouseReport::Kind::WheelUp, row, column};
  if (button == kWheelDown) result.report = MouseReport{MouseReport::Kind::WheelDown, row, column};
  return result;
}

}  // namespace

MouseSequence decodemouse(std::u32string_view after) {
  MouseSequence result;
  if (after.size() == 5 && after[0] == '[' && after[1] == 'M') return decodelegacy(after);
  if (after.size() < 7 || after[0] != '[' || after[1] != '<') return result;
  const char32_t final = after.back();
  if (final != 'M' && final != 'm') return result;
  std::array<int, 3> numbers{};
  std::size_t count = 0;
  bool digits = false;
  for (std::size_t i = 2; i + 1 < after.size(); ++i) {
    const char32_t c = after[i];
    if (c >= '0' && c <= '9') {
      // After a third semicolon count is 3, and a further digit would be stored past the array.
      if (count >= numbers.size()) return result;
      numbers[count] = numbers[count] * 10 + static_cast<int>(c - '0');
      // Checked after every digit, so the next multiplication by 10 cannot overflow an int.
      if (numbers[count] > kNumberMax) return result;
      digits = true;
    } else if (c == ';' && digits && count < numbers.size()) {
      ++count;
      digits = false;
    } else {
      return result;
    }
  }
  // Rejects a missing last number: "0;5;" leaves digits false.
  if (!digits || count != 2) return result;
  result.mouse = true;
  const int button = numbers[0];
  const int column = numbers[1] - 1;
  const int row = numbers[2] - 1;
  // mouse is already true, so these are consumed without a report. "[<65;10;5M" passes as button
  // 65, column 9, row 4: a wheel step down.
  if (final == 'm' || column < 0 || row < 0 || (button & (kModifierBits | kMotionBit)) != 0) return result;
  MouseReport report{MouseReport::Kind::Click, row, column};
  if (button == kMainButton) {
    result.report = report;
  } else if (button == kWheelUp || button == kWheelDown) {
    report.kind = button == kWheelUp ? MouseReport::Kind::WheelUp : MouseReport::Kind::WheelDown;
    result.report = report;
  }
  return result;
}

}  // namespace ostrel::terminal
