// The message layer: errors (with the alarm) and information are queued while
// the editing screen is up and shown over the bottom rows after each turn's
// drawing; otherwise they are printed at once as console lines. MSGMODE OFF
// discards them.
#pragma once

#include <string_view>

namespace ostrel {

struct Editor;

void posterror(Editor& editor, std::string_view text);
void postinfo(Editor& editor, std::string_view text);

// Writes the queued messages bottom-up from the last row, newest lowest,
// passing over every logical screen's command row and never above the lowest
// message row. Gives the rows used (toprow -1, bottomrow 0 when the queue was
// empty); what does not fit stays queued for the next call.
void showmessages(Editor& editor, int& toprow, int& bottomrow);

// Shows a text at once on the last row (as a console line in console mode);
// MSGMODE does not apply. The screen is not shown here.
void progresstext(Editor& editor, std::string_view text);

// Console output: takeconsole gives the screen to line output once;
// consoleline counts a printed line and, with PAUSE ON, shows the pause prompt
// and waits for a key every screenful; resetconsole takes the screen back.
void takeconsole(Editor& editor);
void consoleline(Editor& editor);
void resetconsole(Editor& editor);

// The two modes of start-up: console lines with PAUSE ON and IMMEDIATE timing
// from the opening of the display, then, once the file name is accepted,
// messages queued for the editing screen with PAUSE OFF and DELAY timing.
void consolemessages(Editor& editor);
void queuedmessages(Editor& editor);

}  // namespace ostrel
