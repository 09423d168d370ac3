// REPEAT: the previous command run again on each line up to a target.
#pragma once

#include <string_view>

#include "core/commandfn.h"

namespace ostrel {

struct Editor;
struct FileBlock;

// The whole REPEAT counts as one change, and no autosave happens inside it.
// The return code is the target's.
CommandFn repeatcommand;

}  // namespace ostrel
