// What a macro leaves on the console when it ends: the pause prompt, so that
// its lines can be read, and the screen taken back for the editing screen,
// which the main loop draws again in full.
#pragma once

namespace ostrel {

struct Editor;

// Shows "   Press Enter to continue   " and waits for a key when pause is
// true; then, if console output took the screen, takes it back. Console
// mode ends.
void endmacroconsole(Editor& editor, bool pause);

}  // namespace ostrel
