// The commands that delete, bring back and add whole lines.
#pragma once

#include "core/commandfn.h"

namespace ostrel {

// DELETE [target]: the lines from the current line up to the target (one
// line without one) go to the recover list; the line after them becomes
// current. A file left without lines says "Warning: file is empty".
CommandFn deletecommand;
// RECOVER [count]: up to count lines of the recover list (the latest
// deletion first) come back after the current line; 3 when fewer were kept.
CommandFn recovercommand;
// ADD [count]: count blank lines after the current line.
CommandFn addcommand;

}  // namespace ostrel
