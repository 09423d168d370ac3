// HELP [topic]: shows a help text as a read-only file of the ring, the general
// help (main.hlp, "Editor General Help") or the help on a command ("CHANGE
// Help" from CHANGE.hlp), read once and shown again while it is in the ring.
#pragma once

#include "core/commandfn.h"

namespace ostrel {

CommandFn helpcommand;

}  // namespace ostrel
