// The sort under SORT for lines of UTF-8 text, where a key column is not a
// byte: each line's key is the characters wholly inside each column range,
// filled with blanks to the range's width (a line too short counts blanks,
// as in the byte sort), and keys are ordered by their bytes, range by range,
// as the byte sort orders them. The sort is stable, descending too.
#pragma once

#include <span>

#include "edit/radixsort.h"

namespace ostrel {

struct LineRecord;

// True when the byte sort orders the lines as the column sort would: every
// line is ASCII.
bool bytekeys(std::span<LineRecord* const> lines);

// Sorts the line references in place by their column keys.
void columnsort(std::span<LineRecord*> lines, const SortKey& key);

}  // namespace ostrel
