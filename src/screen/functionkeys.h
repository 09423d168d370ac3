// The key a key code stands for among a file's function-key definitions
// (store/keydefinitions.h), and the label lines the bottom of each logical
// screen shows for them.
#pragma once

#include <string>
#include <string_view>

#include "store/keydefinitions.h"

namespace ostrel {

struct Editor;
struct FileBlock;
struct LogicalScreen;

// The command a key code stands for: Escape is always "Quit"; the function
// keys and Page Up/Down give their slot's definition; anything else, or no
// file, gives "*".
std::string keydef(const FileBlock* file, int keycode);

// True for the key codes that keydef gives a definition for.
bool hasdefinition(int keycode);

// Rebuilds the screen's eight label lines from its file's definitions.
void buildlabels(LogicalScreen& screen);

// Rebuilds the stale label lines of every screen that shows them, then puts
// the lines of the held shift state on the screens (see showlabels).
void showkeylabels(Editor& editor);

}  // namespace ostrel
