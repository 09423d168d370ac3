// The commands whose whole action the dispatcher's table defines: the
// comment, CMSG, CFIRST, CLAST and the "=" row (its re-execution is the
// dispatcher's).
#pragma once

#include <string_view>

#include "core/commandfn.h"

namespace ostrel {

struct Editor;
struct FileBlock;

CommandFn commentcommand;
// Holds the text behind the word for the command line.
CommandFn cmsgcommand;
// The column pointer goes to the left ZONE column.
CommandFn cfirstcommand;
// The column pointer goes to the right ZONE column.
CommandFn clastcommand;
CommandFn equalcommand;

}  // namespace ostrel
