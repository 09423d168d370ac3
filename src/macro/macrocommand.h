// The MACRO command: a macro file found by name and run. A file whose first
// line begins with "/*" (after blanks), or is a "#!" line naming a REXX
// interpreter (regina, rexx), is a REXX program; any other is a plain
// command file whose lines run one by one as commands.
#pragma once

#include <string>
#include <string_view>

#include "core/boundedtext.h"
#include "core/commandfn.h"

namespace ostrel {

struct Editor;
struct FileBlock;

inline constexpr int kMacroDepthMax = 4;

// The MACRO command's work: the first word names the macro, the rest are its
// arguments. The dispatcher's MACRO row (and with it the fallback for unknown
// words) reaches it through MacroState::runmacro; the profile runs it too.
CommandFn runmacro;

// Fills the entry points through which the dispatcher and EDIT reach the
// macro layer (MacroState::runmacro, runprofileforfile).
void installmacros(Editor& editor);

// Runs the macro file found at path (name as typed, for messages) as one
// more nesting level, with the command text; position stands behind the
// macro name.
int runmacroat(Editor& editor, const std::string& path, std::string_view name, std::string_view text,
               int position, FileBlock*& current, Message& message);

}  // namespace ostrel
