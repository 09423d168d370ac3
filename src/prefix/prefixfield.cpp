/*
 * Turns the text of one prefix field into an empty result, an error or a command with its code and
 * count. A small state machine first sorts the characters into letters, digits and a point name,
 * refusing a second group of the same sort. Only then are the letters looked up in the prefix
 * table, so a syntax error is reported before an unknown name.
 */
#include "prefix/prefixfield.h"

#include "core/words.h"
#include "prefix/prefixtable.h"

namespace ostrel {

namespace {

enum class State : uint8_t { Between, Number, Letters, Name };

bool isdecimal(char c) { return c >= '0' && c <= '9'; }

PrefixField error(std::string_view text) {
  PrefixField field;
  field.kind = PrefixField::Kind::Error;
  field.message = text;
  return field;
}

}  // namespace

PrefixField readprefixfield(const Editor& editor, std::string_view field) {
  std::string letters;
  std::string digits;
  std::string pointname;
  bool point = false;
  State state = State::Between;
  // The loop has no step of its own: a state that meets a character it cannot use returns to
  // Between without advancing, and Between then takes that same character. In 3D the D ends the
  // number and is read again as the first letter.
  for (std::size_t i = 0; i < field.size() && i < kPrefixFieldWidth;) {
    const char c = field[i];
    switch (state) {
      case State::Between:
        if (c == ' ') {
        } else if (c == '.') {
          if (!letters.empty() || !digits.empty() || point) return error("Prefix syntax error");
          point = true;
          state = State::Name;
        } else if (isdecimal(c)) {
          if (!digits.empty() || point) return error("Prefix syntax error");
          digits += c;
          state = State::Number;
        } else {
          // D3D fails here, because the second D would start a second group of letters.
          if (!letters.empty() || point) return error("Prefix syntax error");
          letters += c;
          state = State::Letters;
        }
        ++i;
        break;
      case State::Number:
        if (isdecimal(c)) {
          digits += c;
          ++i;
        } else {
          state = State::Between;  // read again
        }
        break;
      case State::Letters:
        // Only a blank or a digit ends the letters, so a dot directly after a letter becomes part
        // of the name.
        if (c == ' ' || isdecimal(c)) {
          state = State::Between;  // read again
        } else {
          letters += c;
          ++i;
        }
        break;
      case State::Name:
        if (c == ' ') {
          state = State::Between;
        } else {
          pointname += c;
        }
        ++i;
        break;
    }
  }

  PrefixField result;
  if (letters.empty() && !point) {
    if (!digits.empty()) return error("Prefix error: no command");
    return result;
  }
  if (point) {
    result.kind = PrefixField::Kind::Command;
    result.code = prefixcode::kPoint;
    result.letters = ".";
    result.pointname = pointname;
    return result;
  }
  result.letters = upcased(letters);
  if (!digits.empty()) {
    int32_t count = 0;
    for (char d : digits) count = count * 10 + (d - '0');
    // A typed 0 counts as 1. Beside at least one letter there is room for four digits, so the
    // count stays at or below 9999.
    result.count = count < 1 ? 1 : count;
  }
  const int code = lookupprefix(editor, result.letters);
  if (!isprefixcode(code)) return error("Unknown prefix command " + result.letters);
  result.kind = PrefixField::Kind::Command;
  result.code = static_cast<int16_t>(code);
  return result;
}

}  // namespace ostrel
