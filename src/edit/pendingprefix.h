// The saved pending prefix command of a file as two commands outside the
// prefix area see and change it: SI refuses while one is saved and makes the
// structured-input marker the saved command, RESET forgets it. The saved
// command lives in the file block's pending fields (its names in
// prefixtexts, its count, its destination letter, its three lines in mark
// slots 0 to 2), where the prefix layer keeps it; these do to them what the
// prefix layer's own routines for the saved command do, and give way to them
// where both are in the program.
#pragma once

namespace ostrel {

struct FileBlock;
struct LineRecord;

// True when any line of a saved pending command is kept.
bool pendingprefixsaved(const FileBlock& file);

// Both names blank, the count 0, the destination letter blank, no lines: no
// prefix command is pending any more.
void forgetpendingprefix(FileBlock& file);

// The structured-input marker on the line (the name of five BEL characters)
// becomes the saved pending command.
void savestructuredmarker(FileBlock& file, LineRecord* line);

}  // namespace ostrel
