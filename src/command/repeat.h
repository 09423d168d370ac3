// REPEAT: the previous command run again on each line up to a target.
#pragma once

#include <string_view>

#include "command/boundedtext.h"

namespace ostrel {

struct Editor;
struct FileBlock;

// The whole REPEAT counts as one change, and no autosave happens inside it.
// The return code is the target's.
int repeatcommand(Editor& editor, std::string_view text, int& position, FileBlock*& current,
                  Message& message);

}  // namespace ostrel
