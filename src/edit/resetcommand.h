// RESET: the prefix command the current file keeps pending (a C or M without
// its destination, one end of a block, the structured-input line) is
// forgotten. Always 0.
#pragma once

#include "core/commandfn.h"

namespace ostrel {

CommandFn resetcommand;

}  // namespace ostrel
