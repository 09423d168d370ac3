// The commands whose whole action the dispatcher's table defines: the
// comment, CMSG and the "=" row (its re-execution is the dispatcher's).
#pragma once

#include <string_view>

#include "core/commandfn.h"

namespace ostrel {

struct Editor;
struct FileBlock;

CommandFn commentcommand;
// Holds the text behind the word for the command line.
CommandFn cmsgcommand;
CommandFn equalcommand;

}  // namespace ostrel
