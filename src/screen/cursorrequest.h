// A file's request for the cursor: a line, a column within it and a
// priority. Commands set it; the drawing puts the cursor on the line when the
// priority beats every other claim of the pass.
#pragma once

#include <cstdint>

#include "store/fileblock.h"

namespace ostrel {

// The mark slots that hold the requested line and the saved cursor's line, so
// that the line store keeps them valid.
inline constexpr int kCursorRequestSlot = 3;
inline constexpr int kSavedCursorSlot = 4;

// Column values of a request besides a file column (1 and up).
inline constexpr int16_t kPrefixColumn = -1;

inline LineRecord* cursorrequestline(const FileBlock& file) { return file.marks[kCursorRequestSlot]; }

inline void requestcursor(FileBlock& file, LineRecord* line, int16_t column, int16_t priority) {
  file.marks[kCursorRequestSlot] = line;
  file.cursorrequestcolumn = column;
  file.cursorrequestpriority = priority;
}

inline void clearcursorrequest(FileBlock& file) { requestcursor(file, nullptr, 0, 0); }

}  // namespace ostrel
