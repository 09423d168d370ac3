/*
 * Matches a typed word against a name character by character; with a minimum of 0 an empty word
 * matches.
 */
#include "core/abbrev.h"

namespace ostrel {

bool abbrev(std::string_view typed, std::string_view name, int minimum) {
  if (static_cast<int>(typed.size()) < minimum) return false;
  for (std::size_t i = 0; i < typed.size(); ++i) {
    if (i >= name.size() || name[i] == ' ' || name[i] == '\0') return false;
    if (typed[i] != name[i]) return false;
  }
  return true;
}

}  // namespace ostrel
