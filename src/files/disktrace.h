// Telling that a file changed on disk since the editor read or wrote it. An IoBlock that
// carries a trace hashes every byte it reads or writes as the bytes go by (no second pass)
// and notes what the file was when it was opened and closed; the file keeps that as its
// identity (store/diskidentity.h). Before a file is written over, its identity is checked:
// when the device, inode, size and times still agree nothing is read; only when they do
// not is the file read once more to compare the hash.
#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "store/diskidentity.h"

struct XXH3_state_s;

namespace ostrel {

class DiskTrace {
 public:
  DiskTrace();
  ~DiskTrace();
  DiskTrace(const DiskTrace&) = delete;
  DiskTrace& operator=(const DiskTrace&) = delete;

  // Forgets all it saw: the file is written again from its start.
  void restart();
  // Bytes read from the file or written to it, in order.
  void add(const char* data, std::size_t length);
  // What the open file was when it was opened, and when it was closed.
  void noteopen(int handle);
  void noteclose(int handle);
  // What stands under the path now (a new copy renamed over the target).
  void notepath(const std::string& path);

  // The file as it was read: its state at opening, hashed when every byte was read and it
  // did not change on the way.
  DiskIdentity readidentity() const;
  // The file as it was written: its state at the end, hashed when it holds exactly the
  // bytes written.
  DiskIdentity writtenidentity() const;

 private:
  XXH3_state_s* hash_ = nullptr;
  uint64_t bytes_ = 0;
  struct stat opened_ {};
  struct stat closed_ {};
  bool hasopened_ = false;
  bool hasclosed_ = false;
};

enum class DiskCheck {
  Same,     // still what the file was read or written as (or never known)
  Changed,  // another program changed it, replaced it, made it, or changed its mode or owner
  Gone,     // deleted since
};

// Compares what stands under the name with the identity. A file found the same by its
// hash after its times changed has the identity brought up to date. `now`, when given,
// gets what stands there (without a hash).
DiskCheck checkdisk(DiskIdentity& known, const std::string& name, DiskIdentity* now = nullptr);

// True when the two name the same state of a file: the same file, size, times, mode and
// owner.
bool samestate(const DiskIdentity& a, const DiskIdentity& b);

}  // namespace ostrel
