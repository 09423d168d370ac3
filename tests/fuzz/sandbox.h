// A place of their own for the fuzz targets that run commands: random command lines and
// keys can name any file (SAVE /anything, PUT ../x) and, once host commands are in, any
// program. Before the first input runs, the process gets a mount namespace in which every
// file system is read-only except a fresh scratch directory (its current directory) and the
// fuzzer's own work directory (OSTREL_FUZZ_WORK, for the corpus it grows and its crash
// files, which must be writable by all); when it started as root it then runs as nobody. HOME and the XDG directories point
// into the scratch directory.
#pragma once

#include <string>

namespace ostrel::fuzz {

// Enters the sandbox; false with the reason when the system does not allow one (the target
// must not run then).
bool entersandbox(std::string& reason);

// A fresh scratch directory for the targets that only read and write their own files (the
// current directory becomes it); false when none can be made.
bool enterscratch();

}  // namespace ostrel::fuzz
