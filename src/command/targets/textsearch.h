// Exact search primitives over a text: each returns a column (from 0) or -1.
#pragma once

#include <string_view>

namespace ostrel {

// The first column at or after start where the pattern occurs.
int findfwd(std::string_view pattern, std::string_view text, int start);
// The last column at or before start where the pattern occurs; start is
// first lowered to the last column at which the pattern still fits.
int findback(std::string_view pattern, std::string_view text, int start);
// The first column at or after start where the pattern does not occur; -1
// when it occurs at every column up to where it no longer fits.
int skipfwd(std::string_view pattern, std::string_view text, int start);
// The last column at or before start where the pattern does not occur; -1
// when it occurs down to column 0.
// For an empty pattern, or one longer than the text, both skips return start.
int skipback(std::string_view pattern, std::string_view text, int start);

}  // namespace ostrel
