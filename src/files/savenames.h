// The names of the files a save makes beside its target. A new copy is first written as a
// temporary ".NAME.ostrel-XXXXXX" (six letters or digits); the copy of the old text that a
// save in place keeps until the new text is on disk is ".NAME.ostrel-old" (".NAME.ostrel-old.1"
// to ".9" when that is taken), or, where the target's directory takes no new file, the same
// name under copies/ in the user's state directory with a hash of the target's path in it.
#pragma once

#include <sys/types.h>
#include <time.h>

#include <string>
#include <string_view>
#include <vector>

namespace ostrel {

// The start the save's own files have in the directory: "." and the target's name; a name
// longer than 100 bytes is cut there and given "~" and a hash of the whole name, so that two
// names that begin alike never share a save's files.
std::string savestem(const std::string& target, const std::string& directory);

// The target's path from the root, its directory resolved.
std::string absolutetarget(const std::string& target);

// A name in the state directory's copies/ for a copy of the target: the target's stem, a
// hash of its path from the root, and the mark (".ostrel-old", ".@SV"); empty when there is
// no state directory.
std::string statecopyname(const std::string& target, const std::string& directory, std::string_view mark);

// Creates a new temporary directory + stem + ".ostrel-XXXXXX" exclusively with the mode
// (the umask applies); its handle, or -1 with errno set.
int maketemporary(const std::string& directory, const std::string& stem, mode_t mode, std::string& path);

// Removes the temporaries that saves of the target killed before `since` left in its
// directory: regular files of the user's under the temporary names of the stem that were
// last written before then. Another running editor's temporary is being written, so it is
// newer. Gives how many went.
int removestaletemporaries(const std::string& directory, const std::string& stem, const timespec& since);

// Where the copy of the target's old text is kept: the names beside it in the order they
// are tried, and the names in the state directory (empty when there is none).
struct KeptCopyNames {
  std::vector<std::string> beside;
  std::vector<std::string> state;
};
KeptCopyNames keptcopynames(const std::string& target, const std::string& directory);

}  // namespace ostrel
