// The MACRO command's row in the handler table. The macros themselves stand
// on the floor above the dispatcher; the row reaches them through the entry
// point the macro layer installs (MacroState::runmacro).
#pragma once

#include "core/commandfn.h"

namespace ostrel {

CommandFn macrocommand;

}  // namespace ostrel
