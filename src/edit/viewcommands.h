// The commands that move the view rather than the text: FORWARD and BACKWARD
// page (or half page) through the file, LEFT and RIGHT shift the columns shown
// (VERSHIFT). None of them changes text.
#pragma once

#include <string_view>

#include "core/commandfn.h"

namespace ostrel {

struct Editor;
struct FileBlock;

// FORWARD [HALF]: a page brings the lowest line shown to the top of the file
// area; HALF (or a page before the screen was drawn) moves down by a count.
CommandFn forwardcommand;
// BACKWARD [HALF]: a page brings the topmost line shown to the bottom.
CommandFn backwardcommand;
// RIGHT [count] and LEFT [count]: the first column shown stays within 1 to
// 512; going past that sounds the alarm and stops at the limit.
CommandFn rightcommand;
CommandFn leftcommand;

}  // namespace ostrel
