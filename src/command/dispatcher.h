// The one routine every command passes through.
#pragma once

#include <string>

#include "core/commandstate.h"

namespace ostrel {

struct Editor;
struct FileBlock;

// Runs one command line on the current file. The origin says where it came
// from: only a line typed on a command line (Origin::Typed) is stored in the
// file's history; key definitions and the ENTER setting, macros, REPEAT and
// "=" give their own. The current
// file may change (EDIT, QUIT and the like) and is empty when no file is left.
// On return the text holds what the command line shows next. The handler's
// message is posted as an error for codes above 1 and below 0.
int docommand(Editor& editor, FileBlock*& current, std::string& text, Origin origin);

}  // namespace ostrel
