// Reading a logical screen's per-row arrays safely: a row outside the arrays
// holds no line and is not typable.
#pragma once

#include <cstddef>
#include <cstdint>

#include "screen/logicalscreen.h"

namespace ostrel {

inline int16_t segmentof(const LogicalScreen& screen, int row) {
  if (row < 0 || row >= static_cast<int>(screen.rowsegment.size())) return 0;
  return screen.rowsegment[static_cast<std::size_t>(row)];
}

inline int16_t rowkindof(const LogicalScreen& screen, int row) {
  if (row < 0 || row >= static_cast<int>(screen.rowkind.size())) return kRowOther;
  return screen.rowkind[static_cast<std::size_t>(row)];
}

inline void markchanged(LogicalScreen& screen, int row) {
  if (row >= 0 && row < static_cast<int>(screen.rowchanged.size())) screen.rowchanged[static_cast<std::size_t>(row)] = 1;
}

// The row on which the line shown on this row begins.
inline int linefirstrow(const LogicalScreen& screen, int row) {
  while (segmentof(screen, row) >= 2 && row > screen.toprow) --row;
  return row;
}

// A row that begins a line, or a blank input row: the rows whose text starts
// at the first text column.
inline bool startsline(const LogicalScreen& screen, int row) { return segmentof(screen, row) <= 1; }

inline bool prefixleft(const LogicalScreen& screen) { return screen.prefixfirstcolumn >= 0 && screen.prefixfirstcolumn == screen.leftcolumn; }
inline bool prefixright(const LogicalScreen& screen) { return screen.prefixfirstcolumn >= 0 && screen.prefixfirstcolumn != screen.leftcolumn; }

}  // namespace ostrel
