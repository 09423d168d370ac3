// CANCEL: leaves the editor when no file in the ring has unsaved changes.
#pragma once

#include <string_view>

#include "core/commandfn.h"

namespace ostrel {

struct Editor;
struct FileBlock;

CommandFn cancelcommand;

}  // namespace ostrel
