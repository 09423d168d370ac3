// Small services on paths and directories that the file routines share: the directory part
// of a name, making missing directories, opening a directory and syncing it so that a new
// name in it reaches the disk.
#pragma once

#include <string>

namespace ostrel {

// The directory part of a path with its last slash; "" for a bare name.
std::string directoryof(const std::string& path);

// Makes each missing directory of the path with mode 0700; false when one cannot be made.
bool makeprivatedirectories(const std::string& directory);

// Opens a directory for reading ("" is the current one); a handle, or -1 with errno set.
int opendirectory(const std::string& directory);

// Syncs a directory, so that a name made or changed in it survives a crash; 0 or an errno.
// A file system that cannot sync directories counts as synced.
int syncdirectory(const std::string& directory);

}  // namespace ostrel
