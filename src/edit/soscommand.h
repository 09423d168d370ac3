// SOS: moves between the logical screens and adds a line at the cursor,
// meant for keys.
//   SOS TABCMDF [n], SOS TABCMDB [n]  the command line n screens further on
//                                     (or back), round the list; its file
//                                     becomes the current file
//   SOS TABCMD                        the command line of the current screen
//   SOS LINEADD                       a blank line after the file line under
//                                     the cursor, the cursor on it
#pragma once

#include "core/commandfn.h"

namespace ostrel {

CommandFn soscommand;

}  // namespace ostrel
