// A file's queue of prefix commands for one turn: the saved pending command
// restored, the prefix fields of every screen of the file read into it and
// paired up (a destination with its copy or move, a block's two ends in
// either order), and the tests the run makes before anything is changed.
#pragma once

#include <cstdint>

namespace ostrel {

struct Editor;
struct FileBlock;
struct LineRecord;
struct LogicalScreen;
struct PendingEntry;
struct PrefixField;
struct PrefixStore;

// Restores the saved pending command (the parts the drawing did not put in
// a prefix field) and reads the prefix fields of every logical screen of the
// file into its queue; each faulty field's message is posted at once. The
// restored entry belongs to the given screen, the file's first.
void readprefix(Editor& editor, FileBlock& file, LogicalScreen& first);

// The restore alone: the queue emptied, the saved command's parts that no
// prefix field shows as its first entry, and the saved command forgotten.
void restorepending(FileBlock& file, PrefixStore& store, LogicalScreen* screen);

// Places one command read from a field on the line in the queue.
void placeprefix(FileBlock& file, PrefixStore& store, const PrefixField& field, LineRecord* line, int row,
                 LogicalScreen* screen);

// True while the entry waits for another field (a C without destination,
// a block with one end). A code that is not a prefix command's is posted as
// an error and counts as complete.
bool pending(Editor& editor, const PendingEntry& entry);

// True when a line that an entry works on or puts lines at lies in another
// entry's block (or a copy's destination in its own block).
bool overlapping(const FileBlock& file, const PrefixStore& store);

// The line count - 1 lines after the first, or End-of-File when the file
// ends before.
LineRecord* lastofcount(const FileBlock& file, LineRecord* first, int32_t count);

}  // namespace ostrel
