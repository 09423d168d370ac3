// The one routine every command passes through.
#pragma once

#include <string>

namespace ostrel {

struct Editor;
struct FileBlock;

// Runs one command line on the current file. frommacro is 0 for a line typed
// on a command line (it is stored in the file's history) and 1 for commands
// from key definitions, the ENTER setting, macros, REPEAT and "=". The current
// file may change (EDIT, QUIT and the like) and is empty when no file is left.
// On return the text holds what the command line shows next. The handler's
// message is posted as an error for codes above 1 and below 0.
int docommand(Editor& editor, FileBlock*& current, std::string& text, int frommacro);

}  // namespace ostrel
