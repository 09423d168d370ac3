// The function-key definitions of a file.
#pragma once

#include <string>
#include <string_view>

namespace ostrel {

struct FileBlock;

inline constexpr int kPgUpSlot = 40;   // slot index of the PgUp definition
inline constexpr int kPgDnSlot = 41;   // slot index of the PgDn definition

// Installs the default key definitions; 0, or 4 for each that cannot be stored.
int setdefaults(FileBlock& file);

// Replaces the definition in slot (0 to 41: PF1 .. PF40, PgUp, PgDn). 0, or 4
// with "Out of memory. Unable to add PF Key definition" shown, the slot then
// empty.
int storedef(FileBlock& file, int slot, std::string_view text);

// The slot's definition, or "*" for an empty slot.
std::string getdef(const FileBlock& file, int slot);

}  // namespace ostrel
