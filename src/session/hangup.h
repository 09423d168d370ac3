// The terminal closed, a logout or a shutdown (SIGHUP, SIGTERM): no typed
// work is lost. Every changed file is written to its autosave name first,
// then the editor ends.
#pragma once

namespace ostrel {

struct Editor;

// Installs the handlers. They only note the signal; the editor acts on it
// at its next idle poll of the keyboard, never inside the handler.
void installhangup();
// The signal that arrived (SIGHUP or SIGTERM), or 0.
int hangupsignal();
// Forgets a noted signal (tests).
void clearhangup();

// Writes every changed file of the ring to its autosave name; gives the
// number of files that could not be written.
int savechangedfiles(Editor& editor);

// Saves the changed files, gives the screen back and ends the process with
// 128 + the signal number, as a process ended by that signal reports.
[[noreturn]] void endonhangup(Editor& editor);

}  // namespace ostrel
