// The prefix-area work store of a file: its queue of prefix commands, rebuilt
// at every turn from the prefix fields, and where the one saved pending
// command of the file lives between turns.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ostrel {

struct LineRecord;
struct ScreenLink;

// One element of a file's queue: a single-line command, a block with one or
// both ends, a destination, or a command and its destination paired.
struct PendingEntry {
  std::string name;                  // as typed, without its count; a block's upper end; empty when unused
  std::string secondname;            // a block's lower end; for "." the point name
  LineRecord* firstline = nullptr;   // the command's line; a block's upper end
  LineRecord* secondline = nullptr;  // the last line the command covers
  LineRecord* destline = nullptr;    // the line of the F, P or B paired with it
  int32_t count = 0;                 // the typed count (at least 1), or the screen row of the field
  int16_t code = 0;                  // the prefix command's code; 0 while unused
  char destletter = ' ';             // "F", "P" or "B"; blank when there is no destination
  ScreenLink* screen = nullptr;      // the logical screen whose prefix field made the entry
};

// The queue. It holds as many entries as the prefix fields of one turn give
// (a screen has as many rows as the terminal), so it grows past its usual
// size instead of refusing a field.
inline constexpr std::size_t kPendingEntries = 55;

struct PrefixStore {
  PrefixStore() { entries.reserve(kPendingEntries); }
  std::vector<PendingEntry> entries;
};

// The saved pending command of a file (at most one) is kept in the file
// block: its names in prefixtexts, its count in pendingcount, its
// destination letter in pendingcharacter, and its three lines in these mark
// slots, so that the line store keeps them valid (a deleted line's slot is
// emptied; a replaced line's slot follows the new record).
inline constexpr int kPendingFirstSlot = 0;
inline constexpr int kPendingSecondSlot = 1;
inline constexpr int kPendingDestinationSlot = 2;

// Bits of FileBlock::prefixpending: the parts of the saved pending command
// that this turn's drawing put into a prefix field, from where the next
// reading of the fields takes them back like typed commands.
inline constexpr int16_t kShownFirst = 1;
inline constexpr int16_t kShownSecond = 2;
inline constexpr int16_t kShownDestination = 4;

}  // namespace ostrel
