/*
 * Finds the nearest column, to the right or left of a start, where a pattern occurs or fails to
 * occur. All four searches first sort out patterns that are empty or too long, then keep to the
 * columns where the pattern fits, so that no comparison reads past the text. They compare bytes
 * exactly and keep nothing between calls.
 */
#include "command/targets/textsearch.h"

#include <cstring>

namespace ostrel {

namespace {

bool degenerate(std::string_view pattern, std::string_view text) {
  return pattern.empty() || pattern.size() > text.size();
}

// The last column at which the pattern still fits (the pattern fits the text).
int lastfit(std::string_view pattern, std::string_view text) {
  return static_cast<int>(text.size() - pattern.size());
}

// The column must lie in 0 to lastfit, as memcmp reads the pattern's full length.
bool matchesat(std::string_view pattern, std::string_view text, int column) {
  return std::memcmp(text.data() + column, pattern.data(), pattern.size()) == 0;
}

}  // namespace

int findfwd(std::string_view pattern, std::string_view text, int start) {
  if (degenerate(pattern, text)) return -1;
  if (start < 0) start = 0;
  if (start > lastfit(pattern, text)) return -1;
  const std::size_t found = text.find(pattern, static_cast<std::size_t>(start));
  return found == std::string_view::npos ? -1 : static_cast<int>(found);
}

int findback(std::string_view pattern, std::string_view text, int start) {
  if (degenerate(pattern, text)) return -1;
  if (start > lastfit(pattern, text)) start = lastfit(pattern, text);
  // A negative start would become a huge index in the cast and make rfind search the whole text.
  if (start < 0) return -1;
  const std::size_t found = text.rfind(pattern, static_cast<std::size_t>(start));
  return found == std::string_view::npos ? -1 : static_cast<int>(found);
}

int skipfwd(std::string_view pattern, std::string_view text, int start) {
  if (degenerate(pattern, text)) return start;
  int column = start < 0 ? 0 : start;
  // "aa" in "aaab" from 0: columns 0 and 1 match, column 2 holds "ab", so 2 is returned.
  for (const int last = lastfit(pattern, text); column <= last; ++column) {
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
