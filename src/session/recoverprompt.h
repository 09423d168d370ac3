// Asking on the screen whether the unsaved changes a journal holds are recovered.
#pragma once

#include <string_view>

namespace ostrel {

struct Editor;

// Shows the question on the start-up row and waits for R, D or K; Esc is K. Other keys
// beep. Without a display or keyboard the answer is K.
char askrecoveronscreen(Editor& editor, std::string_view question);

}  // namespace ostrel
