/*
 * Turns hexadecimal text into bytes and back, and cuts delimited strings out of a longer text.
 * Both parsers clamp the caller's position first and leave it where they stopped, so calls can
 * follow one another along one text. A delimited string that begins with X' is handed on to the
 * hexadecimal parser, whose return code becomes the result.
 */
#include "core/hexstrings.h"

#include "core/returncodes.h"
#include "core/words.h"

namespace ostrel {

namespace {

int hexdigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

int hexstring(std::string& bytes, std::string_view text, int& position) {
  bytes.clear();
  clampposition(text, position);
  const std::size_t start = static_cast<std::size_t>(position);
  std::size_t stop = text.find('\'', start);
  if (stop == std::string_view::npos) stop = text.size();
  // Moved before the digits are checked, so the position rests on the quote or the end even when
  // the answer is kInvalid.
  position = static_cast<int>(stop);
  std::string_view digits = text.substr(start, stop - start);
  if (digits.empty()) return rc::kInvalid;

  // Declared outside the branch because digits may become a view of it, which the loop below still
  // reads.
  std::string padded;
  // "041" drops its zero and gives the one byte 41; "141" becomes "0141" and gives the bytes 01
  // and 41.
  if (digits.size() % 2 != 0) {
    if (digits.front() == '0') {
      digits.remove_prefix(1);
    } else {
      padded = "0";
      padded.append(digits);
      digits = padded;
    }
  }
  // A lone "0" loses its only digit: it stood for the byte 0, which is refused.
  if (digits.empty()) return rc::kInvalid;
  for (std::size_t i = 0; i + 1 < digits.size(); i += 2) {
    const int high = hexdigit(digits[i]);
    const int low = hexdigit(digits[i + 1]);
    if (high < 0 || low < 0 || (high == 0 && low == 0)) {
      bytes.clear();
      return rc::kInvalid;
    }
    bytes.push_back(static_cast<char>(high * 16 + low));
  }
  return rc::kOk;
}

std::string hextext(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text;
  text.reserve(bytes.size() * 2);
  for (char c : bytes) {
    // A plain char may be negative, which would index outside kDigits; as unsigned, the byte E9
    // picks entries 14 and 9.
    const auto byte = static_cast<unsigned char>(c);
    text.push_back(kDigits[byte >> 4]);
    text.push_back(kDigits[byte & 15]);
  }
  return text;
}

int delimstring(std::string& out, char& delimiter, std::string_view text, int& position,
                bool hexallowed) {
  out.clear();
  clampposition(text, position);
  if (delimiter == ' ') {
    skipblanks(text, position);
    if (static_cast<std::size_t>(position) >= text.size()) return rc::kInvalid;
    delimiter = text[position];
    ++position;
  }
  const std::size_t start = static_cast<std::size_t>(position);
  std::size_t stop = text.find(delimiter, start);
  if (stop == std::string_view::npos) {
    stop = text.size();
    position = static_cast<int>(stop);
  } else {
    position = static_cast<int>(stop + 1);
  }
  out.assign(text.substr(start, stop - start));

  if (hexallowed && out.size() >= 3 && (out[0] == 'X' || out[0] == 'x') && out[1] == '\'') {
    // hexstring clears its output before reading, so it needs the digits in a copy. It gets a
    // position of its own, starting after X', and the caller's stays past the outer delimiter:
    // "/X'41'/" gives "A".
    const std::string collected = out;
    int digitsat = 2;
    return hexstring(out, collected, digitsat);
  }
  return rc::kOk;
}

}  // namespace ostrel
