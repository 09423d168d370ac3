// EDIT [name]: switches the current logical screen to another file of the ring, loading it
// first when it is not in memory.
#pragma once

#include <string_view>

#include "core/commandfn.h"

namespace ostrel {

struct Editor;
struct FileBlock;

CommandFn editcommand;

// Shows the target on the current logical screen (the first of from's screen
// chain) in place of from: from keeps the screen's view, the screen takes the
// target's and is laid out again, its pending command-line text dropped. EDIT
// and HELP switch files so.
void switchscreen(FileBlock& from, FileBlock& target);

}  // namespace ostrel
