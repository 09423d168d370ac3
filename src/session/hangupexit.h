// What the editor does once a hang-up or termination signal was noted
// (core/hangup.h): no typed work is lost. Every changed file is written to
// its autosave name first, then the editor ends.
#pragma once

namespace ostrel {

struct Editor;

// Writes every changed file of the ring to its autosave name; gives the
// number of files that could not be written.
int savechangedfiles(Editor& editor);

// Saves the changed files, gives the screen back and ends the process with
// 128 + the signal number, as a process ended by that signal reports.
[[noreturn]] void endonhangup(Editor& editor);

}  // namespace ostrel
