// The function-key definitions of a file.
#pragma once

namespace ostrel {

struct FileBlock;

// Installs the default key definitions; 0, or 4 for each that cannot be stored.
int setdefaults(FileBlock& file);

}  // namespace ostrel
