// The message layer's posting half: errors (with the alarm) and information
// are queued while the editing screen is up (screen/messages.h shows them
// over the bottom rows after each turn's drawing); otherwise they are printed
// at once as console lines. MSGMODE OFF discards them. It stands with the
// devices because every floor above posts and console lines are device work.
#pragma once

#include <string_view>

namespace ostrel {

struct Editor;

void posterror(Editor& editor, std::string_view text);
void postinfo(Editor& editor, std::string_view text);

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
