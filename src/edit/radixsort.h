// The sort under SORT: a least-significant-first radix sort of 256 buckets
// over the key columns of lines. Each pass takes one column, from the least
// significant to the most, and deals the lines into the buckets of their
// characters in that column in the order they stand, so equal keys keep their
// order (the sort is stable, descending too). Lines are never compared with
// each other and no text is copied.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace ostrel {

struct LineRecord;

struct SortKey {
  // Column ranges, most significant first: first and last column of each
  // (from 0, first <= last).
  std::vector<std::pair<int16_t, int16_t>> ranges;
  bool descending = false;
  bool ignorecase = false;  // a to z count as A to Z
};

// The columns in the order the passes take them: the ranges from the last to
// the first, each from its last column to its first. A column that a later
// (more significant) pass takes again is left out: its pass could only order
// lines that the later pass finds equal in it.
std::vector<int16_t> sortpasses(const SortKey& key);

// Sorts the line references by their keys; scratch holds as many references
// as lines. A column past the end of a line counts as a blank. Gives the span
// that holds the sorted references (lines or scratch).
std::span<LineRecord*> radixsort(std::span<LineRecord*> lines, std::span<LineRecord*> scratch,
                                 const SortKey& key);

}  // namespace ostrel
