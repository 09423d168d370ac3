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
// The slot that holds the line under the cursor when the typing of a turn
// was taken back.
inline constexpr int kCursorLineSlot = 5;

// Column values of a request besides a file column (1 and up).
inline constexpr int16_t kPrefixColumn = -1;

inline LineRecord* cursorrequestline(const FileBlock& file) { return file.marks[kCursorRequestSlot]; }

inline void requestcursor(FileBlock& file, LineRecord* line, int16_t column, int16_t priority) {
  file.marks[kCursorRequestSlot] = line;
  file.cursorrequestcolumn = column;
  file.cursorrequestpriority = priority;
}

inline void clearcursorrequest(FileBlock& file) { requestcursor(file, nullptr, 0, 0); }

// The line under the cursor at the end of the turn and the cursor's column in
// its text (from 1; 0 or less when the cursor stood outside the text), for the
// commands that work at the cursor (SPLIT CURSOR, JOIN CURSOR, SPLTJOIN). The
// cursor request starts from the same place but moves with the claims of the
// prefix commands; this stays where the cursor was. Absent when the cursor
// was not on a file line.
inline LineRecord* cursorline(const FileBlock& file) { return file.marks[kCursorLineSlot]; }

inline void notecursorline(FileBlock& file, LineRecord* line, int16_t column) {
  file.marks[kCursorLineSlot] = line;
  file.cursorlinecolumn = column;
}

inline void forgetcursorline(FileBlock& file) { notecursorline(file, nullptr, 0); }

}  // namespace ostrel
