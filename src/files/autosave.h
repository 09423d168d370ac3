// Autosave copies: "10001.@SV" and up, in the directory of the file they save.
#pragma once

#include <ctime>
#include <string>
#include <string_view>
#include <vector>

namespace ostrel {

struct Editor;
struct FileBlock;

// The file's autosave name; the number is chosen at the first call (the first free one from
// 10001 up) and kept for the rest of the file's life.
void autosavename(FileBlock& file, std::string& name);

// Writes all the file's lines to its autosave name. On success the changes since autosave
// become 0 and "Autosaved as " and the name is shown; a failure is posted as an error. The
// result is writefile's. Only the copy this file wrote last is written over: when none
// stands under the name it is made again exclusively, and when another program's file
// stands there the next free number is taken.
int autosave(FileBlock& file);

// Each copy carries the full name of the file it is a copy of, in the extended attribute
// user.ostrel.file (getfattr -n user.ostrel.file 10001.@SV shows it), so that the number
// keeps its designed form and still says whose copy it is.
inline constexpr const char* kCopyOwnerAttribute = "user.ostrel.file";

// A copy in the file's directory that says it is the file's (the user's own, a regular
// file) and is newer than the file on disk: left by a session that ended unsaved.
struct StaleCopy {
  std::string path;
  time_t written = 0;
};
// The newest such copy of the file, when there is one; its path is empty when there is not.
StaleCopy stalecopy(const FileBlock& file, const std::string& fullname);

// After a SAVE: removes the file's autosave copy, when what stands under its name is still
// the copy this file wrote (another editor may have taken the number since).
void removeautosave(FileBlock& file);

// One alteration of the file's lines: counted, and the autosave copy written
// when the file's interval is reached.
void countalteration(FileBlock& file);

// Puts the directory of the file name in front of the name in the buffer (a split error is
// posted and leaves the buffer as it was).
void infiledir(Editor& editor, std::string_view filename, std::string& buffer);

}  // namespace ostrel
