// UNDO takes back the current file's last step (everything one turn of the
// main loop changed in it; sent by a macro, the macro's own last command),
// REDO puts back the last step UNDO took back. Both take a count or "*".
#pragma once

#include "core/commandfn.h"

namespace ostrel {

CommandFn undocommand;
CommandFn redocommand;

}  // namespace ostrel
