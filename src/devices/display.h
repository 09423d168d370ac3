// Opening and closing the display, showing the buffer, handing the screen to
// the user and back, and the palette.
#pragma once

#include <string_view>

#include "core/boundedtext.h"

namespace ostrel {

struct Editor;

// Opens the display through editor.devices.port and makes the screen the
// editor's: buffer sized to the screen and cleared, palette set, keyboard
// reset. False when there is no display. The font name has no effect.
bool initscreen(Editor& editor, std::string_view fontname);
// Gives the screen back for good and frees the buffer.
void closescreen(Editor& editor);
// Makes the whole buffer visible (nothing while the user owns the screen).
void showscreen(Editor& editor);
// Makes the screen the editor's (palette, hidden cursor).
void takescreen(Editor& editor);
// Gives the screen back to the user (the user's palette and cursor).
void givescreen(Editor& editor);
// Follows a change of the screen's size, once, if there was one: the buffer
// keeps what still fits and the editing screen is told.
bool checkresize(Editor& editor);

// Puts the text on the system clipboard through the display; false where it has none.
bool copytoclipboard(Editor& editor, std::string_view text);

// The window's title: the file's name, " *" after it while it has changes. Sent only
// when it differs from the one shown.
void showtitle(Editor& editor, std::string_view name, bool changed);

// SET PALETTE: up to 16 register values 0-63 from the position on.
int setpalette(Editor& editor, std::string_view text, int& position, Message& message);

}  // namespace ostrel
