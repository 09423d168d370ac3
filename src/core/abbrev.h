// The abbreviation rule that every table of names is searched with.
#pragma once

#include <string_view>

namespace ostrel {

// True when the typed word is a leading part of the name, at least minimum
// characters long and no longer than the name (a blank in the name ends it).
// The comparison is exact: callers upper-case the word where case is ignored.
bool abbrev(std::string_view typed, std::string_view name, int minimum);

}  // namespace ostrel
