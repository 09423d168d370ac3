// Asking on the screen whether a macro found where it may have been planted
// (the profile, or a macro run by its name) may run.
#pragma once

#include <string_view>

#include "core/macrostate.h"

namespace ostrel {

struct Editor;

// Shows the question on the start-up row (the last row when the start-up row
// lies below it, as it does once the editing loop runs), or as a line of a
// macro's console output while that holds the screen, and waits for Y
// (once), A (always) or N; Esc is N. Other keys beep.
TrustAnswer asktrustonscreen(Editor& editor, std::string_view question);

}  // namespace ostrel
