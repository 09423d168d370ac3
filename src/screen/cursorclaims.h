// Settling the cursor claims of the logical screens after a command: the
// dispatcher does it after every command, the main loop after every turn.
// And where the cursor stood when a turn was handed over, for the commands
// that work from there (CURSOR HOME, EXTRACT CURSOR).
#pragma once

#include <cstdint>

#include "screen/cursorrequest.h"

namespace ostrel {

struct Editor;
struct LogicalScreen;

// The mark slot of the line the cursor returns to (CURSOR HOME): the line
// under the cursor the last time a turn was handed over away from a command
// line, kept valid by the line store like every mark.
inline constexpr int kHomeLineSlot = 21;

inline LineRecord* homeline(const FileBlock& file) { return file.marks[kHomeLineSlot]; }
// The line under the cursor when this turn was handed over (none on a command
// line or anywhere else off the file lines), unlike cursorline kept for the
// whole turn.
inline LineRecord* savedcursorline(const FileBlock& file) { return file.marks[kSavedCursorSlot]; }

// Start of a turn's taking back: every file notes the cursor at (row, column)
// and no line under it.
void forgetsavedcursor(Editor& editor, int row, int column);
// After the cursor screen's typing was taken back: its file notes the line
// under the cursor and the column in it; away from the command row they are
// also where the cursor returns to.
void savecursor(LogicalScreen& cursorscreen, int row);

// Gives every file the remembered cursor position of the screen with the
// highest cursor claim whose file remembers one on the physical screen.
void syncursor(Editor& editor);

}  // namespace ostrel
