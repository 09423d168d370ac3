// What the formatting routines share: the screen whose width they use, the
// status text shown before the work starts, and the truncation report.
#pragma once

#include <string_view>

#include "format/format.h"

namespace ostrel {

struct Editor;

// The range's screen, or the first screen of the file.
const LogicalScreen* rangescreen(const FileBlock& file, const FormatRange& range);

// Whether line a stands after line b in the file (by their line numbers).
bool comesafter(const FileBlock& file, const LineRecord* a, const LineRecord* b);

// Shows a status text on the bottom row at once.
void showstatus(Editor& editor, std::string_view text);

// "1 line truncated", "3 lines truncated" as an information message; nothing
// for none.
void reporttruncated(Editor& editor, int count);

}  // namespace ostrel
