/*
 * Turns a screen-row operand into a zero-based row and a form that can be stored. screenrow takes
 * the leading letter or sign as the kind, signeddecimal reads the number behind it, and basefor
 * supplies the row the number is counted from. On a refusal row and form are left untouched.
 */
#include "command/screenrow.h"

#include <cstdint>

#include "core/returncodes.h"
#include "core/words.h"

namespace ostrel {

namespace {

// A signed decimal number that fits 16 bits.
bool signeddecimal(std::string_view text, int& value) {
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  // Refuses a sign with no digits as well as empty text; value is not written on failure.
  if (text.empty()) return false;
  int magnitude = 0;
  for (char c : text) {
    if (!isdigit(c)) return false;
    magnitude = magnitude * 10 + (c - '0');
    // Checked at each digit, so magnitude cannot overflow however long the text is. The lowest
    // value accepted is -32767.
    if (magnitude > INT16_MAX) return false;
  }
  value = negative ? -magnitude : magnitude;
  return true;
}

// The bases are one too high because screenrow subtracts 1, which also turns a typed absolute row
// into a zero-based one. With top 0 and bottom 23, M gives row 12, +3 gives 3, -3 gives 20 and a
// plain 3 gives 2.
int basefor(RowKind kind, int top, int bottom) {
  switch (kind) {
    case RowKind::Middle: return top + (bottom - top + 1) / 2 + 1;
    case RowKind::FromTop: return top + 1;
    case RowKind::FromBottom: return bottom + 1;
    case RowKind::Absolute: break;
  }
  return 0;
}

}  // namespace

int screenrow(int top, int bottom, std::string_view operand, int& row, RowSetting& form,
              Message& message) {
  if (operand.empty()) {
    message = "Operand missing";
    return rc::kInvalid;
  }
  RowKind kind = RowKind::Absolute;
  std::string_view rest = operand;
  bool negate = false;
  if (rest.front() == 'M' || rest.front() == 'm') {
    kind = RowKind::Middle;
    rest.remove_prefix(1);
    // A bare M means no offset; signeddecimal would refuse the empty text. In M+2 and M-2 the sign
    // stays for signeddecimal to read.
    if (rest.empty()) rest = "+0";
  } else if (rest.front() == '+') {
    kind = RowKind::FromTop;
    rest.remove_prefix(1);
  } else if (rest.front() == '-') {
    kind = RowKind::FromBottom;
    rest.remove_prefix(1);
    // The minus sign has been removed as the mark of the kind, so the number is negated after it
    // is read.
    negate = true;
  }
  int n = 0;
  if (!signeddecimal(rest, n)) {
    message = "Not a decimal number: ";
    message += rest;
    return rc::kInvalid;
  }
  if (negate) n = -n;
  row = n + basefor(kind, top, bottom) - 1;
  form.kind = kind;
  // An absolute form keeps the zero-based row itself, the others their signed offset. The extreme,
  // -32767 - 1, still fits 16 bits.
  form.number = static_cast<int16_t>(kind == RowKind::Absolute ? n - 1 : n);
  return rc::kOk;
}

}  // namespace ostrel
