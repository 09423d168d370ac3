// Keystrokes through the key tables, the wait for a key that keeps the
// keyboard indicators current, the shift-state queries, the alarm and the
// one-line field editor of the start-up prompt.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "devices/keyboardport.h"

namespace ostrel {

struct Editor;

// One read without waiting beyond the idle poll (31 ms): 1 with the key code,
// or 0 with -1.
int readkey(Editor& editor, int& key);
// Waits for a key; while none comes the CAPS and NUM indicators are kept
// current (and a change of the screen's size is followed).
int keywait(Editor& editor);
// The same, also keeping the PF-key label lines current (the editing loop);
// a change of the screen's size ends the wait with -1 (no key) once it has
// been followed, so that the loop can draw the new screens.
int keywaitlabels(Editor& editor);

// The code point of the character above ASCII that the last key read typed
// (its key code is then its code page 437 byte, or key::kText where that code
// page lacks it), or 0: a field of UTF-8 text takes the character. A key
// whose code is a code page 437 byte above ASCII (an Alt line-drawing key)
// gives that byte's character.
char32_t typedtext(const Editor& editor);

// The text of the paste that key::kPaste announced; none when the keyboard
// could not hold it.
std::optional<std::string> takepaste(Editor& editor);
// What the mouse did, for the stroke key::kMouse announced; once.
std::optional<MouseReport> takemouse(Editor& editor);
// A pasted text up to its first line end (CR or LF).
std::string_view firstline(std::string_view pasted);

bool altdown(const Editor& editor);
bool ctrldown(const Editor& editor);
bool shiftdown(const Editor& editor);

// Writes "CAPS " and "NUM " (or blanks) on row 0 where their state changed
// since last written; characters only.
void showindicators(Editor& editor);
// Makes the next showindicators write both indicators (after an id line was
// drawn over them).
void resetindicators(Editor& editor);
// Clears the held-key state and places the indicators for the screen's width.
void resetkeyboard(Editor& editor);

// The alarm, unless SOUND is OFF.
void beep(Editor& editor);

// Edits the row from column to lastcolumn in the screen buffer until Enter
// (the field's text without leading and trailing blanks) or Esc (the text
// "\x1b" alone). A paste is inserted up to its first line end.
std::string editfield(Editor& editor, int row, int column, int lastcolumn);

}  // namespace ostrel
