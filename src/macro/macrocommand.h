// The MACRO command: a macro file found by name and run. A file whose first
// line begins with "/*" is a REXX program; any other is a plain command file
// whose lines run one by one as commands.
#pragma once

#include <string>
#include <string_view>

#include "command/boundedtext.h"

namespace ostrel {

struct Editor;
struct FileBlock;

inline constexpr int kMacroDepthMax = 4;

// The first word names the macro, the rest are its arguments. Also the
// dispatcher's fallback for unknown words and the profile run.
int macrocommand(Editor& editor, std::string_view text, int& position, FileBlock*& current,
                 Message& message);

// Runs the macro file found at path (name as typed, for messages) as one
// more nesting level, with the command text; position stands behind the
// macro name.
int runmacroat(Editor& editor, const std::string& path, std::string_view name, std::string_view text,
               int position, FileBlock*& current, Message& message);

}  // namespace ostrel
