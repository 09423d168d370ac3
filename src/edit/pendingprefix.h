// The saved pending prefix command of a file as two commands outside the
// prefix area change it: RESET forgets it, SI makes the structured-input
// marker the saved command. Both write the file block's pending fields
// directly (the names in prefixtexts, the count, the destination letter, the
// three lines in mark slots 0 to 2, and the pending switch that
// prefixcommandpending reads); the prefix layer's own routines for clearing
// the saved command and saving the marker take their place once it keeps it.
#pragma once

namespace ostrel {

struct FileBlock;
struct LineRecord;

// Both names blank, the count 0, the destination letter blank, no lines: no
// prefix command is pending any more.
void forgetpendingprefix(FileBlock& file);

// The structured-input marker on the line (the name of five BEL characters)
// becomes the saved pending command.
void savestructuredmarker(FileBlock& file, LineRecord* line);

}  // namespace ostrel
