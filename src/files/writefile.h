// Writing a run of a file's lines to a named file, safely: the original is replaced only by
// a complete new copy.
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>

#include "core/boundedtext.h"
#include "files/keptbytes.h"

namespace ostrel {

class DiskTrace;
struct FileBlock;
struct LineRecord;

namespace writeresult {
inline constexpr int kEmpty = 3;       // "File is empty"
inline constexpr int kReadOnly = 12;   // "File is read-only"
inline constexpr int kNoMemory = 88;   // "Memory is full"
}  // namespace writeresult

// How writefile treats the name.
struct WriteOptions {
  // The file must not exist yet: it is created exclusively and written directly (a failure
  // removes it).
  bool exclusive = false;
  // Follow a symbolic link and replace the file it points to; otherwise the link itself is
  // replaced.
  bool followlinks = true;
  // Permission bits for a file that does not exist yet (the umask applies).
  mode_t newmode = 0666;
  // A private copy (autosave, hang-up): always a new file of the user's with the newmode
  // bits, whatever the file under the name was.
  bool privatecopy = false;
  // When given, hashes the bytes written and notes what the file is once written, so that
  // the file can tell later whether another program changed it.
  DiskTrace* trace = nullptr;
};

// Writes the lines from first up to but not including stop (nullptr: up to End-of-File), as
// linebytes says, the file's byte-order mark before them when they begin at line 1, and for
// the whole file what followed an end-of-file Ctrl+Z after them;
// first at Top-of-File starts at the line after it. 0, or an error code with its text in the
// message: 12 read-only, 3 empty, 88 no IoBlock, 214 open failure, 216 write failure, 219
// close failure. On any failure the named file is as it was and no temporary file remains.
int writefile(FileBlock& file, std::string_view name, LineRecord* first, LineRecord* stop, Message& message,
              const WriteOptions& options = {});

// Turns runs of blanks that reach a tab stop (every 8 columns) into tabs.
void blankstotabs(std::string& text);

// What one line is written as: its bytes and the line end after them.
struct LineBytes {
  std::string_view text;
  std::string_view lineend;
};

// A line the user did not change is written as it was read: its bytes (tabs and trailing
// blanks kept), its own line end, the pieces of a long line joined while they stay together,
// no line end after a last line that had none. A changed line keeps the bytes of what did
// not change of it (files/keptbytes.h); one that kept no bytes, its text being what it was
// read as but for tab indentation, is written as shown with its indentation as tabs again
// where it was read with tabs. Either ends as it did. With IMAGE OFF
// or REWRITE ON every line is written as shown (IMAGE OFF turning blanks into tabs), each
// with the file's line end. stop is where the write stops (nullptr: End-of-File); the
// scratch, kept for the lines of a whole write, may hold the bytes.
struct LineScratch {
  std::string bytes;
  KeptScratch kept;
};
LineBytes linebytes(const FileBlock& file, const LineRecord* line, const LineRecord* stop, LineScratch& scratch);

}  // namespace ostrel
