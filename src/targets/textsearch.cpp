/*
 * Finds and skips patterns in two layers: plain byte searches, and overloads that take an encoding
 * and accept only offsets lying between column units. The finds with an encoding run the byte
 * search first and test each hit with unitboundary, going on from the next byte when a hit is
 * refused. The skips fall back to the byte versions for byte files and for ASCII text and pattern,
 * and otherwise walk the text themselves. No state is kept between calls, and offsets go in and
 * out as int with -1 for no result.
 */
#include "targets/textsearch.h"

#include <cstring>

namespace ostrel {

namespace {

// Checked before lastfit or matchesat is used, since both need a pattern that fits the text.
bool degenerate(std::string_view pattern, std::string_view text) {
  return pattern.empty() || pattern.size() > text.size();
}

// The last column at which the pattern still fits (the pattern fits the text).
int lastfit(std::string_view pattern, std::string_view text) {
  // A pattern of 3 bytes in a text of 8 gives 8 - 3 = 5. With a longer pattern the unsigned
  // subtraction would wrap.
  return static_cast<int>(text.size() - pattern.size());
}

// Has no bounds check: column must lie between 0 and lastfit, or memcmp reads past the text.
bool matchesat(std::string_view pattern, std::string_view text, int column) {
  return std::memcmp(text.data() + column, pattern.data(), pattern.size()) == 0;
}

}  // namespace

int findfwd(std::string_view pattern, std::string_view text, int start) {
  if (degenerate(pattern, text)) return -1;
  if (start < 0) start = 0;
  // A start past the last fit fails here, whereas findback lowers it and searches on.
  if (start > lastfit(pattern, text)) return -1;
  const std::size_t found = text.find(pattern, static_cast<std::size_t>(start));
  return found == std::string_view::npos ? -1 : static_cast<int>(found);
}

int findback(std::string_view pattern, std::string_view text, int start) {
  if (degenerate(pattern, text)) return -1;
  if (start > lastfit(pattern, text)) start = lastfit(pattern, text);
  if (start < 0) return -1;
  const std::size_t found = text.rfind(pattern, static_cast<std::size_t>(start));
  return found == std::string_view::npos ? -1 : static_cast<int>(found);
}

int skipfwd(std::string_view pattern, std::string_view text, int start) {
  if (degenerate(pattern, text)) return start;
  int column = start < 0 ? 0 : start;
  for (const int last = lastfit(pattern, text); column <= last; ++column) {
    // The skip moves one column, not one pattern length: "ab" in "abab" from 0 gives 1, because
    // "ba" stands there.
    if (!matchesat(pattern, text, column)) return column;
  }
  return -1;
}

int skipback(std::string_view pattern, std::string_view text, int start) {
  if (degenerate(pattern, text)) return start;
  int column = start > lastfit(pattern, text) ? lastfit(pattern, text) : start;
  while (column >= 0 && matchesat(pattern, text, column)) --column;
  return column < 0 ? -1 : column;
}

}  // namespace ostrel

namespace ostrel {

namespace {

bool continuationbyte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

bool bytesearch(std::string_view pattern, std::string_view text, Encoding encoding) {
  return encoding == Encoding::Bytes || (isascii(pattern) && isascii(text));
}

bool matchesunits(std::string_view pattern, std::string_view text, int at, Encoding encoding) {
  return unitboundary(text, static_cast<std::size_t>(at), encoding) &&
         unitboundary(text, static_cast<std::size_t>(at) + pattern.size(), encoding);
}

// The start of the character before the one at the offset (at > 0).
std::size_t previousstart(std::string_view text, std::size_t at) {
  // Steps back over at most three continuation bytes, as a UTF-8 character has at most four bytes,
  // so a run of stray ones cannot make this scan long.
  std::size_t back = at - 1;
  while (back > 0 && at - back < 4 && continuationbyte(text[back])) --back;
  return back;
}

}  // namespace

bool unitboundary(std::string_view text, std::size_t at, Encoding encoding) {
  // The end of the text counts as a boundary, so a match may reach the last byte.
  if (encoding == Encoding::Bytes || at == 0 || at >= text.size()) return true;
  if (static_cast<unsigned char>(text[at]) < 0x80) return true;
  if (continuationbyte(text[at])) return false;
  const Decoded here = decodeutf8(text, at);
  if (!here.valid || codewidth(here.code) != 0) return true;
  // A combining mark belongs to the character before it unless that one is
  // a control or a byte that is not text.
  const Decoded before = decodeutf8(text, previousstart(text, at));
  return !before.valid || codewidth(before.code) < 0;
}

// The finds check only their hits: a hit in ASCII text is always between
// units, so no text is scanned beyond what the byte search reads.
int findfwd(std::string_view pattern, std::string_view text, int start, Encoding encoding) {
  if (encoding == Encoding::Bytes) return findfwd(pattern, text, start);
  // Restarting one byte after a refused hit also tries occurrences that overlap it.
  for (int at = findfwd(pattern, text, start); at >= 0; at = findfwd(pattern, text, at + 1)) {
    if (matchesunits(pattern, text, at, encoding)) return at;
  }
  return -1;
}

int findback(std::string_view pattern, std::string_view text, int start, Encoding encoding) {
  if (encoding == Encoding::Bytes) return findback(pattern, text, start);
  for (int at = findback(pattern, text, start); at >= 0; at = at > 0 ? findback(pattern, text, at - 1) : -1) {
    if (matchesunits(pattern, text, at, encoding)) return at;
  }
  return -1;
}

int skipfwd(std::string_view pattern, std::string_view text, int start, Encoding encoding) {
  if (bytesearch(pattern, text, encoding)) return skipfwd(pattern, text, start);
  if (degenerate(pattern, text)) return start;
  // A start inside a character or before a combining mark moves up to the next unit first.
  std::size_t at = start < 0 ? 0 : static_cast<std::size_t>(start);
  while (at < text.size() && !unitboundary(text, at, encoding)) ++at;
  for (const auto last = static_cast<std::size_t>(lastfit(pattern, text)); at <= last;
       at = charat(text, at, encoding).end()) {
    // Equal bytes that cut a unit count as no occurrence: "e" over an e with a combining accent
    // stops the skip at that e.
    if (!matchesat(pattern, text, static_cast<int>(at)) || !matchesunits(pattern, text, static_cast<int>(at), encoding)) {
      return static_cast<int>(at);
    }
  }
  return -1;
}

int skipback(std::string_view pattern, std::string_view text, int start, Encoding encoding) {
  if (bytesearch(pattern, text, encoding)) return skipback(pattern, text, start);
  if (degenerate(pattern, text)) return start;
  int column = start > lastfit(pattern, text) ? lastfit(pattern, text) : start;
  for (; column >= 0; --column) {
    const auto at = static_cast<std::size_t>(column);
    // The last fit can fall inside a character: for "a" in the bytes 63 61 C3 A9 it is 3, so the
    // loop passes over 3 and returns 2.
    if (!unitboundary(text, at, encoding)) continue;
    if (!matchesat(pattern, text, column) || !matchesunits(pattern, text, column, encoding)) return column;
  }
  return -1;
}

}  // namespace ostrel
