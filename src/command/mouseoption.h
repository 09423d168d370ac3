// SET MOUSE ON|OFF: whether a click places the cursor, a click on a function-key label
// presses the key and the wheel scrolls (ON, as delivered), or the terminal keeps the
// mouse to itself. QUERY MOUSE and EXTRACT /MOUSE/ report it.
#pragma once

#include "command/optiontable.h"
#include "core/commandfn.h"

namespace ostrel {

CommandFn setmouse;
CommandFn showmouse;
ExtractFn extractmouse;

}  // namespace ostrel
