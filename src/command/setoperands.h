// Small readers that the SET and QUERY handlers share.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "core/words.h"

namespace ostrel {

// The ON/OFF keyword: exact words only.
inline constexpr CommandEntry kOnOffWords[] = {{"ON", 2, 1}, {"OFF", 3, 0}};

// The code of the next word in the keyword table (exact or abbreviated by the
// table's minimums), or kNoMatch; an empty word is kNoMatch.
inline int nextkeyword(std::span<const CommandEntry> table, std::string_view text, int& position) {
  return lookupword(table, nextword(text, position));
}

// True when nothing but blanks is left; the position moves past the blanks.
inline bool onlyblanksleft(std::string_view text, int& position) {
  skipblanks(text, position);
  return position >= static_cast<int>(text.size());
}

// True when the next operand is "*" (the caller reads it with getcount, which
// moves past it).
inline bool atstar(std::string_view text, int position) {
  skipblanks(text, position);
  return position < static_cast<int>(text.size()) && text[static_cast<std::size_t>(position)] == '*';
}

}  // namespace ostrel
