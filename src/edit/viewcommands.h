// The commands that move the view rather than the text: FORWARD and BACKWARD
// page (or half page) through the file, LEFT and RIGHT shift the columns shown
// (VERSHIFT). None of them changes text.
#pragma once

#include <string_view>

#include "command/boundedtext.h"

namespace ostrel {

struct Editor;
struct FileBlock;

// FORWARD [HALF]: a page brings the lowest line shown to the top of the file
// area; HALF (or a page before the screen was drawn) moves down by a count.
int forwardcommand(Editor& editor, std::string_view text, int& position, FileBlock*& current,
                   Message& message);
// BACKWARD [HALF]: a page brings the topmost line shown to the bottom.
int backwardcommand(Editor& editor, std::string_view text, int& position, FileBlock*& current,
                    Message& message);
// RIGHT [count] and LEFT [count]: the first column shown stays within 1 to
// 512; going past that sounds the alarm and stops at the limit.
int rightcommand(Editor& editor, std::string_view text, int& position, FileBlock*& current,
                 Message& message);
int leftcommand(Editor& editor, std::string_view text, int& position, FileBlock*& current,
                Message& message);

}  // namespace ostrel
