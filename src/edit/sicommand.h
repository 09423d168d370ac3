// SI: structured input at the cursor, meant for a key. A blank line is added
// after the file line the cursor stood on, the cursor goes onto it under the
// first non-blank character of that line, and the new line becomes the
// file's structured-input line, which goes on at the next turns as the SI
// prefix command's does.
#pragma once

#include "core/commandfn.h"

namespace ostrel {

// 0; 3 "Cursor not in a valid field" off the file lines; 4 "More than one
// pending prefix command" while one is pending; 104 when no line can be added.
CommandFn sicommand;

}  // namespace ostrel
