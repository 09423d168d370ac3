// Settling the cursor claims of the logical screens after a command: the
// dispatcher does it after every command, the main loop after every turn.
#pragma once

namespace ostrel {

struct Editor;

// Gives every file the remembered cursor position of the screen with the
// highest cursor claim whose file remembers one on the physical screen.
void syncursor(Editor& editor);

}  // namespace ostrel
