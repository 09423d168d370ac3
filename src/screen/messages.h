// The message layer's showing half: the queued messages written over the
// bottom rows after each turn's drawing (posting is devices/messages.h).
#pragma once

namespace ostrel {

struct Editor;

// Writes the queued messages bottom-up from the last row, newest lowest,
// passing over every logical screen's command row and never above the lowest
// message row. Gives the rows used (toprow -1, bottomrow 0 when the queue was
// empty); what does not fit stays queued for the next call.
void showmessages(Editor& editor, int& toprow, int& bottomrow);

}  // namespace ostrel
