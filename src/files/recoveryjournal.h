// The recovery journal: every turn that changed a file is appended, with one write, to a
// journal of that file in the user's state directory ($XDG_STATE_HOME/ostrel/recover,
// 0700; the journals 0600), before the editor waits for the next key. A kill at any
// moment loses at most the turn in progress. The journal goes when the file is saved
// whole under its own name, quit or abandoned; one left behind by a session that ended
// any other way is offered when the file is opened again (files/journaloffer.h).
//
// A journal is named after the file's base name, a hash of its full name and the process
// that keeps it, "notes.txt.1f2e3d4c5b6a7980.4711.journal", and holds a lock (flock)
// while its session runs: one whose lock can be taken belongs to a session that ended.
#pragma once

#include <ctime>
#include <string>
#include <vector>

#include "files/journalformat.h"

namespace ostrel {

struct Editor;
struct FileBlock;

// $XDG_STATE_HOME/ostrel/recover (~/.local/state/ostrel/recover); empty without a home.
std::string recoverdirectory();

// The file's full name, as the journals know it.
std::string journalpath(const std::string& name);

// The file's changes are journalled from now on, when journals are kept.
void startrecovery(FileBlock& file);
// Appends each file's turn, when it changed: called before every wait for keys.
void writejournals(Editor& editor);
void writejournal(FileBlock& file);
// The file was saved whole under its own name, or leaves the ring: its journal goes.
void dropjournal(FileBlock& file);

// A journal on disk that no running session holds.
struct FoundJournal {
  std::string journal;    // the journal's own path
  JournalHeader header;
  bool readable = false;  // the header is whole and of this version
  std::string problem;    // why it is not, or what ended its turns
  std::size_t turns = 0;  // the turns that can be trusted
  time_t written = 0;     // when its last turn was written
};

// The journals no running session holds: of the file (its full name) or, for an empty
// name, of every file; the newest first.
std::vector<FoundJournal> findjournals(const Editor& editor, const std::string& path);

// Reads the journal: its header and its trusted turns' bodies; false when it cannot be
// opened or read at all, or a running session holds it (unless this caller holds it).
bool readjournal(const std::string& journal, FoundJournal& found, std::string& bytes,
                 std::vector<TurnBody>& turns, bool held = false);

}  // namespace ostrel
