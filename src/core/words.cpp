/*
 * Splits command text into words, looks words up in name tables, and converts case and trims. The
 * scanners share the caller's position, which each first brings into the text and then moves
 * forward, so calls can be chained to take a command apart from left to right. Case conversion and
 * trimming change the string they are given, except upcased, which works on a copy.
 */
#include "core/words.h"

#include <cstdint>
#include <cstring>

#include "core/abbrev.h"

namespace ostrel {

void clampposition(std::string_view text, int& position) {
  if (position < 0) position = 0;
  if (static_cast<std::size_t>(position) > text.size()) position = static_cast<int>(text.size());
}

void skipblanks(std::string_view text, int& position) {
  clampposition(text, position);
  while (static_cast<std::size_t>(position) < text.size() && text[position] == ' ') ++position;
}

void skipword(std::string_view text, int& position) {
  clampposition(text, position);
  while (static_cast<std::size_t>(position) < text.size() && text[position] != ' ') ++position;
}

// At the end of the text the word is empty and the position stays there, which is how a caller can
// tell that nothing is left.
std::string nextword(std::string_view text, int& position) {
  skipblanks(text, position);
  const int start = position;
  skipword(text, position);
  return std::string(text.substr(start, position - start));
}

std::string cmdword(std::string_view text, int& position) {
  skipblanks(text, position);
  if (static_cast<std::size_t>(position) >= text.size()) return {};
  const int start = position;
  if (isletter(text[position])) {
    while (static_cast<std::size_t>(position) < text.size() && isletter(text[position])) ++position;
  } else {
    // Taking one character keeps the scan moving: 123 gives 1 and leaves the position on the 2.
    ++position;
  }
  return upcased(text.substr(start, position - start));
}

// The first matching row wins, so the order of rows decides between names that share an
// abbreviation.
int lookupword(std::span<const CommandEntry> table, std::string_view word) {
  if (word.empty()) return kNoMatch;
  for (const CommandEntry& row : table) {
    // This comparison is case-sensitive, so the word should come upper-cased, as cmdword gives it.
    // Anything after its first character is ignored.
    if (row.minimum == 0) {
      if (!row.name.empty() && row.name.front() == word.front()) return row.code;
    } else if (abbrev(word, row.name, row.minimum)) {
      return row.code;
    }
  }
  return kNoMatch;
}

bool isletter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool isdigit(char c) { return c >= '0' && c <= '9'; }

void upcase(std::string& text) {
  // Eight bytes at a time: CASE IGNORE upper-cases every zone text it searches.
  // In each byte of a word, bit 7 of (low 7 bits + 0x80 - 'a') is set from 'a'
  // up and that of (low 7 bits + 0x80 - 'z' - 1) from past 'z' up; bytes from
  // 128 up are left out, so only a-z lose their 0x20 bit.
  constexpr uint64_t kOnes = 0x0101010101010101ULL;
  constexpr uint64_t kHigh = 0x8080808080808080ULL;
  char* data = text.data();
  const std::size_t size = text.size();
  std::size_t i = 0;
  for (; i + 8 <= size; i += 8) {
    uint64_t word;
    std::memcpy(&word, data + i, 8);
    const uint64_t low = word & ~kHigh;
    // Clearing bit 7 first keeps each sum inside its byte, at most 0x7F + 0x1F = 0x9E, so nothing
    // carries into the neighbour. 'a' gives 0x61 + 0x1F = 0x80, which sets the bit; below, 'z'
    // gives 0x7A + 5 = 0x7F, which does not.
    const uint64_t fromA = low + kOnes * (0x80 - 'a');
    const uint64_t pastZ = low + kOnes * (0x80 - 'z' - 1);
    const uint64_t lower = fromA & ~pastZ & ~word & kHigh;
    // Each marker is 0x80, and shifted right by 2 it is 0x20, the bit that tells 'a' from 'A'.
    word ^= lower >> 2;
    std::memcpy(data + i, &word, 8);
  }
  // Converts the last 0 to 7 bytes, which don't fill a word.
  for (; i < size; ++i) {
    if (data[i] >= 'a' && data[i] <= 'z') data[i] = static_cast<char>(data[i] - 'a' + 'A');
  }
}

void lowcase(std::string& text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
}

std::string upcased(std::string_view text) {
  std::string copy(text);
  upcase(copy);
  return copy;
}

void rtrim(std::string& text) {
  const std::size_t last = text.find_last_not_of(' ');
  // With no character but blanks, or none at all, the search finds nothing and the whole text is
  // erased.
  text.erase(last == std::string::npos ? 0 : last + 1);
}

void ltrim(std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  text.erase(0, first == std::string::npos ? text.size() : first);
}

}  // namespace ostrel
