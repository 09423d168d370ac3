// Targets: line targets (a line relative to where a command stands) and
// column targets (a column of the current line).
//
// Line targets: [+|-] then :n (absolute line), .name (a named line), n or *
// (a count), nothing (one line), or a string [~]/text/ (negated with "~"),
// searched in the zone text of each line with CASE and HEX applied.
// Column targets: [+|-] then :n (a column counted from the zone), n or *, or
// a string column target, which with STREAM ON goes on to other lines.
#pragma once

#include <string_view>

#include "core/boundedtext.h"

namespace ostrel {

struct FileBlock;
struct LineRecord;

// Parses one line target at the position and resolves it from the from-line.
// The result line is always set: to the from-line when nothing moved, or to
// the line reached (End of File or Top of File when a string was not found).
// twoway is true for commands that take targets in both directions; otherwise
// "-" is no sign and the target must lie after the from-line. Gives 0, 2 or 5.
int gettarget(std::string_view text, int& position, FileBlock& file, LineRecord* from,
              LineRecord*& result, bool twoway, Message& message);

// Parses one column target and moves the file's column pointer on the line.
// With STREAM ON a string may be found on another line, handed back in the
// result line (else the result is the line). Gives 0, 2 or 5.
int getcoltarget(std::string_view text, int& position, FileBlock& file, LineRecord* line,
                 LineRecord*& result, Message& message);

}  // namespace ostrel
