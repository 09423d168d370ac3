// The few device services the message layer needs: the alarm, a wait for one
// keystroke, showing the screen buffer and writing console lines. They go
// through the Editor's display and keyboard ports and do nothing where a port
// is missing, so the layer works before the display is open.
#pragma once

#include <string_view>

namespace ostrel {

struct Editor;

// The alarm for an error; silent when SOUND is OFF.
void messagealarm(Editor& editor);
// Waits for one keystroke and drops it.
void messagekeywait(Editor& editor);
// Makes the screen buffer visible.
void messageshow(Editor& editor);
// Writes text in line mode: through the display port, or to standard output
// while there is none.
void consolewrite(Editor& editor, std::string_view text);

// The screen size the layer works with: the display's, or 25 x 80 while none is open.
int messagelastrow(const Editor& editor);
int messagecolumns(const Editor& editor);

}  // namespace ostrel
