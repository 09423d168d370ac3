// CANCEL: leaves the editor when no file in the ring has unsaved changes.
#pragma once

#include <string_view>

#include "command/boundedtext.h"

namespace ostrel {

struct Editor;
struct FileBlock;

int cancel(Editor& editor, std::string_view text, int& position, FileBlock*& current, Message& message);

}  // namespace ostrel
