/*
 * Reads one count from the operands. readcount works in 64 bits against the limit it is given; the
 * two public functions pass their own limit and narrow the result, leaving the caller's value
 * alone on failure.
 */
#include "core/counts.h"

#include <string>

#include "core/returncodes.h"
#include "core/words.h"

namespace ostrel {

namespace {

// Plain decimal digits whose value does not exceed the limit.
bool decimalvalue(std::string_view word, int64_t limit, int64_t& value) {
  if (word.empty()) return false;
  value = 0;
  for (char c : word) {
    if (!isdigit(c)) return false;
    value = value * 10 + (c - '0');
    // Tested after each digit, so a long digit string stops before the 64-bit value can overflow:
    // with limit 32767, "32768" fails at its last digit.
    if (value > limit) return false;
  }
  return true;
}

int readcount(int64_t& value, int64_t largest, std::string_view text, int& position,
              Message& message) {
  skipblanks(text, position);
  if (static_cast<std::size_t>(position) >= text.size()) {
    value = 1;
    return rc::kOk;
  }
  // Takes just the one character, so "*5" leaves the 5 for the next read.
  if (text[position] == '*') {
    ++position;
    value = largest;
    return rc::kOk;
  }
  const std::string word = nextword(text, position);
  if (decimalvalue(word, largest, value)) return rc::kOk;
  message = "Not a valid number: ";
  message += word;
  return rc::kInvalid;
}

}  // namespace

int getcount(int& value, std::string_view text, int& position, Message& message) {
  int64_t read = 0;
  const int code = readcount(read, kLargestCount, text, position, message);
  if (code == rc::kOk) value = static_cast<int>(read);
  return code;
}

int getlcount(int32_t& value, std::string_view text, int& position, Message& message) {
  int64_t read = 0;
  const int code = readcount(read, kLargestLongCount, text, position, message);
  if (code == rc::kOk) value = static_cast<int32_t>(read);
  return code;
}

}  // namespace ostrel
