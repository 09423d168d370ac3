// The commands that add typed lines: INPUT with a text adds it as a line;
// INPUT alone and AUTOIN (AI) switch the file into input mode, in which the
// rows below the current line take new lines as they are typed (AUTOIN starts
// each one under the current line's indentation).
#pragma once

#include "core/commandfn.h"

namespace ostrel {

struct FileBlock;

// INPUT [text]: the text (everything after one blank) as a new line after the
// current line, which moves to it; cut to TRUNC with "Truncated". Without a
// text, input mode with "Input:"; 3 "No room on screen for input" when no
// row below the current line can take it.
CommandFn inputcommand;
// AUTOIN, AI: input mode with autoindent and "Autoindent:"; 5 "No room on
// screen for input".
CommandFn autoincommand;

// Whether the file's first screen has a row below the current line that
// holds neither the scale line nor the tab line (true for a file no screen
// shows yet: the room is looked for when it is drawn).
bool roomforinput(const FileBlock& file);

}  // namespace ostrel
