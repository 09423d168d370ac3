// Autosave copies: "10001.@SV" and up, in the directory of the file they save.
#pragma once

#include <string>
#include <string_view>

namespace ostrel {

struct Editor;
struct FileBlock;

// The file's autosave name; the number is chosen at the first call (the first free one from
// 10001 up) and kept for the rest of the file's life.
void autosavename(FileBlock& file, std::string& name);

// Writes all the file's lines to its autosave name. On success the changes since autosave
// become 0 and "Autosaved as " and the name is shown; a failure is posted as an error. The
// result is writefile's.
int autosave(FileBlock& file);

// One alteration of the file's lines: counted, and the autosave copy written
// when the file's interval is reached.
void countalteration(FileBlock& file);

// Puts the directory of the file name in front of the name in the buffer (a split error is
// posted and leaves the buffer as it was).
void infiledir(Editor& editor, std::string_view filename, std::string& buffer);

}  // namespace ostrel
