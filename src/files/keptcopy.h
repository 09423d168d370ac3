// The copy of a file's old text that a save in place keeps while it writes over the file:
// made and synced before the first byte of the file is touched, put back when the save
// fails, and removed only once the new text is synced. A save killed on the way leaves the
// file whole (old or new) or this copy holding the whole old text; loading the file then
// says where it is. The names are savenames.h's.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace ostrel {

class KeptCopy {
 public:
  KeptCopy() = default;
  ~KeptCopy();
  KeptCopy(const KeptCopy&) = delete;
  KeptCopy& operator=(const KeptCopy&) = delete;

  // Copies the target's bytes into a synced copy under the first free name beside it, or
  // in the state directory when none can be made there. `writing` is the target open for
  // writing; the copy keeps a descriptor of it to put the old text back. 0 or an errno.
  int make(const std::string& target, const std::string& directory, int writing);

  // Puts the old text back: written over the target, cut to its old length and synced.
  // 0 or an errno; the copy stays either way.
  int restore() const;

  // Removes the copy: the new text is safe. 0, or the errno of a copy that could not be
  // removed (it stays, and the next load names it).
  int drop();

  const std::string& path() const { return path_; }

 private:
  int copyinto(int handle) const;

  std::string path_;
  int copy_ = -1;     // the copy, open for reading and writing
  int target_ = -1;   // the target, open for writing
  off_t size_ = 0;
};

// The kept copies of the named file that stand on disk now, beside it and in the state
// directory: regular files of the user's under its copy names that record no other file's
// name.
std::vector<std::string> keptcopies(const std::string& name);

}  // namespace ostrel
