// PUT and PUTD adding lines to a file that exists: the file's old bytes and the new lines go
// to a new copy beside it, which is synced and renamed over it as SAVE does, so that a kill
// at any moment leaves the file as it was or with the whole of what was put. This is done
// for a regular file of one name up to kReplacedLimit bytes; any other (a device, a FIFO, a
// file with other hard links or an owner a new file cannot have, a huge log) is appended
// to in place as before, where a failure cuts it back but a kill can leave part of a line.
#pragma once

#include <sys/types.h>

#include <string>

#include "core/boundedtext.h"

namespace ostrel {

struct FileBlock;
struct LineRecord;

// Larger files are appended to in place: copying them whole for every PUT would cost more
// than a kill during a PUT is likely to.
inline constexpr off_t kReplacedLimit = off_t{64} << 20;

enum class AppendOutcome {
  NotSuited,  // not a file this is done for: nothing was written, append in place
  Appended,
  Failed,     // the message says why; the file is as it was
};

// Adds the lines from first up to stop (End-of-File included as a stop) after the old
// bytes of the named file, a line end first where its last line has none.
AppendOutcome appendbyreplacing(FileBlock& file, const std::string& name, const LineRecord* first,
                                const LineRecord* stop, Message& message);

}  // namespace ostrel
