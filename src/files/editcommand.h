// EDIT [name]: switches the current logical screen to another file of the ring, loading it
// first when it is not in memory.
#pragma once

#include <string_view>

#include "core/commandfn.h"

namespace ostrel {

struct Editor;
struct FileBlock;

CommandFn editcommand;

}  // namespace ostrel
