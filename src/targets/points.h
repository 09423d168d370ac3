// Named lines: each file has 15 point slots, each a name of up to 8
// characters and a line. A slot is free while its line is none; a removed
// name leaves a single blank. Names are compared exactly.
#pragma once

#include <string_view>

#include "core/commandfn.h"

namespace ostrel {

struct Editor;
struct FileBlock;
struct LineRecord;

inline constexpr std::size_t kPointNameMax = 8;

// The first slot (0 to 14) whose name equals the name, or -1.
int findpoint(const FileBlock& file, std::string_view name);
// The slot's name and line.
std::string_view pointname(const FileBlock& file, int slot);
LineRecord* pointlineof(const FileBlock& file, int slot);

// The .name target, after the "." has been read: 0 with the line, 5 for a
// missing or too long name, 2 when the name or its line is not found.
int pointline(std::string_view text, int& position, const FileBlock& file, LineRecord*& line,
              Message& message);

// SET POINT .name [OFF]: names the current line, or removes the name.
CommandFn setpoint;

// The "." prefix command: gives the name to the line, taking it off the line
// that had it.
int prefixpoint(FileBlock& file, std::string_view name, LineRecord* line, Message& message);

}  // namespace ostrel
