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

// From now on a deadly signal (a crash) writes every changed file of the editor's ring to a
// new numbered copy beside it ("10001.@SV" and up, made exclusively), or to its copy in the
// state directory where its directory takes none, gives the terminal back and ends the
// process with 99. The lines are written as shown, each with the file's line end, by
// async-signal-safe calls only. nullptr: no editor's files are written any more.
void saveondeadlysignal(Editor* editor);

}  // namespace ostrel
