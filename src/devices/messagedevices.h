// What the message layer needs of the display beyond the device routines:
// line output for console lines, and the screen size before a display is open.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace ostrel {

struct Editor;

// Writes text in line mode: through the display port, or to standard output
// while there is none.
void consolewrite(Editor& editor, std::string_view text);

// Reads one line in line mode, cut to limit characters: through the display
// port, or from standard input while there is none. Nothing at the end of input.
std::optional<std::string> consoleread(Editor& editor, std::size_t limit);

// The screen size the layer works with: the display's, or 25 x 80 while none is open.
int messagelastrow(const Editor& editor);
int messagecolumns(const Editor& editor);

}  // namespace ostrel
