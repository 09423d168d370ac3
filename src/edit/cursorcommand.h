// CURSOR: says where the cursor goes when the screen is drawn next, with a
// priority that decides against the other claims of the turn (the command
// line 20, the prefix commands by their weight, SPLIT, JOIN and SI 70). A
// claim without PRIORITY (256) always wins.
//   CURSOR CMDLINE [column] [PRIORITY n]   the command line, at the column
//   CURSOR FILE line [column] [PRIORITY n] a line of the file, at a text column
//   CURSOR HOME [PRIORITY n]               from the file to the command line,
//                                          and back to where the cursor was
//   CURSOR SCREEN row [column] [PRIORITY n] a position counted from 1 on the
//                                          whole screen, inside the screen
#pragma once

#include "core/commandfn.h"

namespace ostrel {

CommandFn cursorcommand;

}  // namespace ostrel
