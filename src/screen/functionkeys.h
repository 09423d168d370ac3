// The function-key definitions of a file (PF1-PF40, Page Up, Page Down), the
// key a key code stands for, and the label lines the bottom of each logical
// screen shows for them.
#pragma once

#include <string>
#include <string_view>

namespace ostrel {

struct Editor;
struct FileBlock;
struct LogicalScreen;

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

// The command a key code stands for: Escape is always "Quit"; the function
// keys and Page Up/Down give their slot's definition; anything else, or no
// file, gives "*".
std::string keydef(const FileBlock* file, int keycode);

// True for the key codes that keydef gives a definition for.
bool hasdefinition(int keycode);

// DSPF ON (labels shown) or OFF, starting at the key start (1-40; 0 keeps
// the current one). ON marks the labels of the file's screens stale.
void setdspf(FileBlock& file, bool on, int start);

// Rebuilds the screen's eight label lines from its file's definitions.
void buildlabels(LogicalScreen& screen);

// Rebuilds the stale label lines of every screen that shows them, then puts
// the lines of the held shift state on the screens (see showlabels).
void showkeylabels(Editor& editor);

}  // namespace ostrel
