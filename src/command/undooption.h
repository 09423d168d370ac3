// SET UNDO n|OFF|ON [m]: the steps each file keeps for UNDO and the memory
// they may take (m MiB, the oldest steps dropped first); QUERY UNDO and
// EXTRACT /UNDO/ report them with what the current file keeps now.
#pragma once

#include "command/optiontable.h"
#include "core/commandfn.h"

namespace ostrel {

CommandFn setundo;
CommandFn showundo;
ExtractFn extractundo;

}  // namespace ostrel
