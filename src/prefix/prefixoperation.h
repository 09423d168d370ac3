// What a prefix operation is given when the queue runs it: the file, its
// queue entry, a cursor line and column it may set (the file's cursor
// request when its weight wins), and the error text.
#pragma once

#include <cstdint>

#include "core/boundedtext.h"

namespace ostrel {

struct FileBlock;
struct LineRecord;
struct PendingEntry;

inline constexpr int16_t kCursorInPrefix = -1;  // the cursor column: the line's prefix area

struct PrefixRun {
  FileBlock& file;
  PendingEntry& entry;
  Message& message;
  LineRecord* cursorline = nullptr;
  int16_t cursorcolumn = kCursorInPrefix;
};

// Every prefix operation: 0, or a return code with the error text set.
using PrefixFn = int(PrefixRun& run);

}  // namespace ostrel
