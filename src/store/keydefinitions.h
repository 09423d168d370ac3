// The function-key definitions a file keeps (PF1-PF40, Page Up, Page Down)
// with their defaults, and the DSPF setting that shows their labels.
#pragma once

#include <string>
#include <string_view>

namespace ostrel {

struct FileBlock;

inline constexpr int kPgUpSlot = 40;   // slot index of the PgUp definition
inline constexpr int kPgDnSlot = 41;   // slot index of the PgDn definition

// Empties all 42 slots and stores the default definitions; the sum of the
// storedef results.
int setdefaults(FileBlock& file);

// Replaces the definition in slot (0 to 41: PF1 .. PF40, PgUp, PgDn) and
// marks the label lines of the file's screens stale. 0, or 4 with "Out of
// memory. Unable to add PF Key definition" shown, the slot then empty; 5 for
// a slot outside the table.
int storedef(FileBlock& file, int slot, std::string_view text);

// The slot's definition, or "*" for an empty slot.
std::string getdef(const FileBlock& file, int slot);

// DSPF ON (labels shown) or OFF, starting at the key start (1-40; 0 keeps
// the current one). ON marks the labels of the file's screens stale.
void setdspf(FileBlock& file, bool on, int start);

}  // namespace ostrel
