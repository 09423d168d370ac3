// How lines were ended on disk: the file block keeps the file's most common
// line end, each line record the end it was read with, and every reader and
// writer of the file speaks them.
#pragma once

#include <cstdint>

namespace ostrel {

// A line end as bytes: what a file uses most, and what new lines get.
enum class LineEnd : uint8_t { LF, CRLF, CR };

// How one line ended on disk. A line made in the editor (typed, pasted, added
// by a command or read by GET) ends with the file's own line end; a line that
// was read keeps the end it had.
enum class LineBreak : uint8_t {
  File,    // the file's most common line end
  LF,
  CRLF,
  CR,
  Missing, // the file's last line had none: none is written while it stays last
  Joined,  // a piece of a line too long to edit whole: the piece after it follows
           // without a line end, as long as that piece still comes next
};

}  // namespace ostrel
