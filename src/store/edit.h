// EDIT [name]: switches the current logical screen to another file of the ring, loading it
// first when it is not in memory.
#pragma once

#include <string_view>

#include "command/boundedtext.h"

namespace ostrel {

struct Editor;
struct FileBlock;

int edit(Editor& editor, std::string_view text, int& position, FileBlock*& current, Message& message);

}  // namespace ostrel
