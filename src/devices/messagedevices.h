// What the message layer needs of the display beyond the device routines:
// line output for console lines, and the screen size before a display is open.
#pragma once

#include <string_view>

namespace ostrel {

struct Editor;

// Writes text in line mode: through the display port, or to standard output
// while there is none.
void consolewrite(Editor& editor, std::string_view text);

// The screen size the layer works with: the display's, or 25 x 80 while none is open.
int messagelastrow(const Editor& editor);
int messagecolumns(const Editor& editor);

}  // namespace ostrel
