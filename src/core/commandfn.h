// The one form of every command handler.
#pragma once

#include <string_view>

#include "core/boundedtext.h"

namespace ostrel {

struct Editor;
struct FileBlock;

// Every command handler: the command text as the dispatcher hands it on, the
// position behind the command word, the current-file reference (handlers that
// switch or remove files change it) and the message buffer, empty on entry.
using CommandFn = int(Editor& editor, std::string_view text, int& position, FileBlock*& current,
                      Message& message);

}  // namespace ostrel
