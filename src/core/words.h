// The lexical layer under every command: blanks and words, the command word,
// name tables searched by minimum abbreviation, case conversion and trimming.
// A position is an index into the command text, owned by the caller; each
// routine starts there and leaves it just behind what it consumed. Only the
// space character separates words.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace ostrel {

// One row of a name table: an upper-case name of up to 8 characters, the
// shortest abbreviation accepted, and the code the row stands for. A minimum
// of 0 marks a one-character name matched by its first character alone.
struct CommandEntry {
  std::string_view name;
  int16_t minimum;
  int16_t code;
};

// The code lookupword gives when no row matches; every real code is 100 or less.
inline constexpr int kNoMatch = 101;

// Brings a position that lies outside the text back to its nearest end, so
// that no routine ever reads before or past the text.
void clampposition(std::string_view text, int& position);

void skipblanks(std::string_view text, int& position);
// True when the position is at or past the end of the text (blanks count as text).
inline bool atend(std::string_view text, int position) { return static_cast<std::size_t>(position) >= text.size(); }
// Advances to the next blank or the end of the text.
void skipword(std::string_view text, int& position);
// The next blank-delimited word, case unchanged, possibly empty; the position
// stands on the blank that ends it or at the end of the text.
std::string nextword(std::string_view text, int& position);
// The command word, upper-cased: the longest run of letters, or else the one
// character that stands there (so NEXT3 gives NEXT, c/a/b/ gives C, 3 gives 3).
std::string cmdword(std::string_view text, int& position);

// The code of the first row the word matches, or kNoMatch.
int lookupword(std::span<const CommandEntry> table, std::string_view word);

bool isletter(char c);
bool isdigit(char c);
// ASCII letters only; bytes from 128 up are never converted.
void upcase(std::string& text);
void lowcase(std::string& text);
std::string upcased(std::string_view text);
// Blanks (spaces only) removed from the end / the start, in place.
void rtrim(std::string& text);
void ltrim(std::string& text);

}  // namespace ostrel
