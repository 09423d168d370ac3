// Each file's command history: a ring of the last ten commands typed while it
// was current, with a retrieval pointer that "?" walks backwards.
#pragma once

#include <string>
#include <string_view>

namespace ostrel {

struct FileBlock;

// Stores the text as the newest entry (the ring is made on the first call);
// the retrieval walk starts again from it.
void savecmd(FileBlock& file, std::string_view text);

// The newest entry; empty when nothing was stored.
std::string lastcmd(const FileBlock& file);

// The entry under the retrieval pointer; the pointer moves one entry back, so
// after ten calls the walk is at the newest entry again.
std::string prevcmd(FileBlock& file);

// Steps the newest and the retrieval pointers one entry back.
void dropcmd(FileBlock& file);

}  // namespace ostrel
