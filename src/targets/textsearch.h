// Exact search primitives over a text: each returns a column (from 0) or -1.
#pragma once

#include <string_view>

#include "core/textcolumns.h"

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

// The same over UTF-8 text, where a match must start and end between column
// units (an "e" does not match the e of an e with a combining accent) and a
// skip steps a character at a time. Columns here are byte offsets of the
// text; start is one too. With bytes, or ASCII text and pattern, these are
// the byte searches above.
bool unitboundary(std::string_view text, std::size_t at, Encoding encoding);
int findfwd(std::string_view pattern, std::string_view text, int start, Encoding encoding);
int findback(std::string_view pattern, std::string_view text, int start, Encoding encoding);
int skipfwd(std::string_view pattern, std::string_view text, int start, Encoding encoding);
int skipback(std::string_view pattern, std::string_view text, int start, Encoding encoding);

}  // namespace ostrel
