// What a file on disk was when the editor last read or wrote it: enough to tell, without
// reading it again, that it is still the same one (device, inode, size, times, mode,
// owner), and a hash of its bytes for when something of that differs but the text may not.
#pragma once

#include <sys/types.h>
#include <time.h>

#include <cstdint>

namespace ostrel {

struct DiskIdentity {
  enum class State : uint8_t {
    Unknown,  // never looked at (a file made in memory, or read only in part)
    Absent,   // there was no file under the name
    Present,  // the fields below hold what was there
  };
  State state = State::Unknown;
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  timespec modified{};
  timespec changed{};
  mode_t mode = 0;
  uid_t owner = 0;
  gid_t group = 0;
  bool hashed = false;   // the hash covers every byte of the file
  uint64_t hashlow = 0;
  uint64_t hashhigh = 0;

  bool known() const { return state != State::Unknown; }
};

// A file's watch on its disk copy: what it was last read or written as, and the changed
// state a SAVE was last refused for, which the same SAVE repeated right after overwrites.
struct DiskWatch {
  DiskIdentity file;
  DiskIdentity refused;
  int16_t refusedchanges = -1;   // the file's changes since save at that refusal; -1 none
  DiskIdentity autosavecopy;     // the autosave copy as this file last wrote it
  // The autosave copy written in the state directory when the file's own directory could
  // not take it, as this file last wrote it.
  DiskIdentity statecopy;
};

}  // namespace ostrel
