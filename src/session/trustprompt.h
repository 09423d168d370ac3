// Asking on the screen whether a profile found where it may have been
// planted may run.
#pragma once

#include <string_view>

#include "core/macrostate.h"

namespace ostrel {

struct Editor;

// Shows the question on the start-up row (the last row when the start-up row
// lies below it) and waits for Y (once), A (always) or N; Esc is N. Other
// keys beep.
TrustAnswer asktrustonscreen(Editor& editor, std::string_view question);

}  // namespace ostrel
