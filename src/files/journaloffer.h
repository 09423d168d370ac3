// Recovery from a journal left by a session that ended without saving: offered when a
// file is opened (at start-up and by EDIT; GET and HELP do not ask), and done by JOURNAL
// RECOVER. A replay checks the file's identity first: onto the file as read when it is the
// one the journal began from, else into a new file of the ring under another name, never
// over the file. Each recovered turn is one step of UNDO, and the file counts as changed.
// Recovery writes nothing to the user's file.
#pragma once

#include <string>

#include "files/recoveryjournal.h"

namespace ostrel {

struct Editor;
struct FileBlock;

// Asks about the newest journal of the file just opened and does what the answer says;
// gives the file to show: the file, or the new one that holds recovered text.
FileBlock* offerjournal(Editor& editor, FileBlock& file);

// Replays the journal's trusted turns; gives the file that holds the recovered text
// (nullptr when nothing could be recovered), and says on the message line how many turns
// came back and why the rest did not.
FileBlock* recoverjournal(Editor& editor, FileBlock& file, const FoundJournal& journal);

// The question asked at open.
std::string recoverquestion(const FileBlock& file, const FoundJournal& journal, bool samefile);

// The journal began from what the file on disk is now.
bool samebase(const DiskIdentity& began, const DiskIdentity& now);

}  // namespace ostrel
