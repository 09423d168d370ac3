// The steps of a safe save. The new text goes into a temporary file beside the target, which
// is synced, given the target's owner, group, extended attributes and mode, and renamed over
// it; the directory is synced last. Where a new file cannot stand in for the old one (more
// than one hard link, an owner, group or attribute that a new file cannot carry, a directory
// in which no file can be made, a device) the target is written in place: its old text is
// first copied and synced (keptcopy.h), the space for the new text is made sure of, and the
// copy goes once the new text is synced; a failure puts the old text back. Every save first
// clears away the temporaries that saves of the same target killed before this run left.
#pragma once

#include <signal.h>
#include <sys/types.h>

#include <memory>
#include <string>

namespace ostrel {

class KeptCopy;
struct IoBlock;
struct WriteOptions;

struct SavePlan {
  std::string target;      // the file that is replaced, symbolic links followed where asked
  std::string directory;   // the target's directory
  std::string temporary;   // the new file; empty when the target is written in place
  bool existed = false;    // the target existed before the save
  bool regular = false;    // the target is (or will be) a regular file
  bool createdhere = false;  // written in place into a file this save created
  bool truncated = false;    // written in place and already cut to the new length
  bool renamerefused = false;  // the new file could not be renamed over the target (EXDEV, EBUSY)
  // Written in place over an existing file: the copy of its old text, kept until the new
  // text is synced.
  std::shared_ptr<KeptCopy> keep;
};

// Opens what the save writes and hands its descriptor to the block. A target that the user
// may not write is refused: status 214 with its text, as any open failure.
void beginsave(IoBlock& block, const WriteOptions& options, SavePlan& plan);

// True when the save writes over the target itself.
bool inplace(const SavePlan& plan);

// Before a file is overwritten in place: makes sure that bytes bytes fit (space on the disk,
// the process's file-size limit), so that the original is untouched when they do not.
void reservesave(IoBlock& block, const SavePlan& plan, off_t bytes);

// Flushes, syncs and closes the written file, cuts a file written in place to its new size,
// and puts the new file in the target's place. Status set on failure.
void finishsave(IoBlock& block, SavePlan& plan, off_t bytes);

// Closes and removes what a failed save made; a file written in place gets its old text
// back (when even that fails, an error names the copy that holds it).
void abandonsave(IoBlock& block, SavePlan& plan);

// Keeps a write beyond the file-size limit from ending the program (SIGXFSZ is ignored while
// it lives); the write then fails with its own error, which is reported.
class FileSizeSignalGuard {
 public:
  FileSizeSignalGuard();
  ~FileSizeSignalGuard();
  FileSizeSignalGuard(const FileSizeSignalGuard&) = delete;
  FileSizeSignalGuard& operator=(const FileSizeSignalGuard&) = delete;

 private:
  struct sigaction saved_ {};
  bool restore_ = false;
};

}  // namespace ostrel
