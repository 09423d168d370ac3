// Whether a file keeps a prefix command that waits for its other half (a C
// without its destination, one end of a block) from one Enter to the next.
// Commands that would move lines under it (SORT) refuse while one waits.
#pragma once

namespace ostrel {

struct FileBlock;

// Reads the file's prefix-pending switch, which the prefix queue sets while it
// keeps a saved pending command. The prefix queue's own test of its saved
// command takes this one's place once the queue keeps one.
bool prefixcommandpending(const FileBlock& file);

}  // namespace ostrel
