// The name of the file to edit at start-up: from the command line or asked
// for below the logo, checked until it is valid or the user presses Esc.
#pragma once

#include <optional>
#include <string>

#include "core/boundedtext.h"

namespace ostrel {

struct Editor;

// The file-name check: 0 when the name can be used (it may be adjusted), else
// non-zero with the reason in the message.
int validatefilename(Editor& editor, std::string& name, Message& message);

// The accepted name, or none when the user pressed Esc.
std::optional<std::string> obtainfilename(Editor& editor);

}  // namespace ostrel
