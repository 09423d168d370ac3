// The one prefix command a file keeps pending from one turn to the next (a
// C waiting for its F, one end of a block, the structured-input marker).
// Commands outside the prefix area use these: RESET clears it, SORT and SI
// refuse to run while one is saved.
#pragma once

namespace ostrel {

struct FileBlock;
struct LineRecord;
struct PendingEntry;

// True when the file has a saved pending prefix command (any of its lines).
bool haspendingprefix(const FileBlock& file);

// Forgets the saved pending prefix command: both names blank, the count 0,
// the destination letter blank, no lines. True when one was saved.
bool clearpendingprefix(FileBlock& file);

// Saves the entry as the file's pending command, over any saved before.
void savependingprefix(FileBlock& file, const PendingEntry& entry);

// The structured-input marker on the line becomes the file's pending
// command, so that the next turn goes on with structured input there.
void savemarker(FileBlock& file, LineRecord* line);

}  // namespace ostrel
