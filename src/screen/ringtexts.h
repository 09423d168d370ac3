// The texts that describe the ring of files: the file count and one line per
// file, and the QUERY RING answer made of them.
#pragma once

#include <string>

namespace ostrel {

struct Editor;
struct FileBlock;

// "1 file in memory", "2 files in memory", ...
std::string filecounttext(const Editor& editor);
// The file's name padded to 26 characters, then its TRUNC, size and current line.
std::string ringline(const FileBlock& file);
// Answers QUERY RING from the current file around the ring: information
// messages for fewer than 3 files, otherwise the list display.
void queryring(Editor& editor, const FileBlock& current);

}  // namespace ostrel
