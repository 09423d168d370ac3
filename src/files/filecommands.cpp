#include "files/filecommands.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "core/counts.h"
#include "core/returncodes.h"
#include "targets/targets.h"
#include "core/words.h"
#include "files/appendfile.h"
#include "files/autosave.h"
#include "files/disktrace.h"
#include "files/exchangefile.h"
#include "files/filenames.h"
#include "files/filesearch.h"
#include "files/ioblock.h"
#include "files/loadfile.h"
#include "files/recoveryjournal.h"
#include "files/safesave.h"
#include "files/writefile.h"
#include "devices/messages.h"
#include "core/editor.h"
#include "screen/screenlist.h"
#include "store/journal.h"
#include "store/fileblock.h"
#include "store/filering.h"
#include "store/linerecord.h"
#include "store/linestore.h"
#include "store/readonly.h"

namespace ostrel {

namespace {

// Codes of the file commands.
constexpr int kInvalidName = 20;     // SAVE: the name failed its check
constexpr int kWriteFailed = 100;    // SAVE: the file could not be written
constexpr int kPutFailed = 13;       // PUT: open, write or close failed
constexpr int kChangedOnDisk = 101;  // SAVE: another program changed the file since it was read
constexpr int kNoMemory = 88;

// Completes a leading "=" and checks the name: 0, or the check's code and message.
int completename(Editor& editor, const FileBlock& file, std::string& name, Message& message) {
  samedir(name, file);
  return checkname(editor, name, message);
}

// The path a name reaches: its directory resolved (".", "..", symbolic links) and its last
// part as given, or the whole name resolved where it exists. A file another program
// replaced by a rename has another inode but the same path.
std::string reachedpath(const std::string& name) {
  if (char* whole = ::realpath(name.c_str(), nullptr); whole != nullptr) {
    std::string path(whole);
    std::free(whole);
    return path;
  }
  const std::size_t slash = name.rfind('/');
  const std::string directory = slash == std::string::npos ? "." : slash == 0 ? "/" : name.substr(0, slash);
  const std::string last = slash == std::string::npos ? name : name.substr(slash + 1);
  char* resolved = ::realpath(directory.c_str(), nullptr);
  if (resolved == nullptr) return name;
  std::string path(resolved);
  std::free(resolved);
  return (path == "/" ? path : path + "/") + last;
}

// True when the name stands for the file's own disk copy, however it is spelled: the same
// file (device and inode), or the same path ("./f.txt", the full name) whatever stands there.
bool ownfile(const FileBlock& file, const std::string& name) {
  if (name == file.name) return true;
  const DiskIdentity& known = file.disk.file;
  struct stat info {};
  if (known.state == DiskIdentity::State::Present && ::stat(name.c_str(), &info) == 0 &&
      info.st_dev == known.device && info.st_ino == known.inode) {
    return true;
  }
  return reachedpath(name) == reachedpath(file.name);
}

// Another program changed the file since it was read or saved: the first SAVE says so and
// writes nothing; the same SAVE repeated right after (nothing changed in memory or on disk
// in between) overwrites. A file deleted meanwhile is simply written.
bool refuseoverwrite(FileBlock& file, const std::string& name) {
  DiskIdentity now;
  if (checkdisk(file.disk.file, name, &now) != DiskCheck::Changed) return false;
  DiskWatch& watch = file.disk;
  if (watch.refusedchanges == file.changessincesave && samestate(watch.refused, now)) return false;
  watch.refused = now;
  watch.refusedchanges = file.changessincesave;
  return true;
}

// A save of the file's own name failed. Where the disk no longer holds what was read or last
// saved (the write began and even putting the old text back failed), no state in memory is
// what the disk holds: the file counts as changed until a save succeeds, UNDO and REDO
// included, and what stands there now is the file's own (the next SAVE is not refused).
void failedsave(FileBlock& file, const std::string& name) {
  DiskIdentity now;
  const DiskCheck check = checkdisk(file.disk.file, name, &now);
  // What cannot even be looked at now is not known to be what was read.
  const bool seen = now.known() || file.disk.file.state == DiskIdentity::State::Absent;
  if (check == DiskCheck::Same && seen) return;
  journalunsaved(file);
  if (!file.changed()) file.countchange();
  file.disk.file = now;
}

int save(Editor& editor, std::string_view text, int& position, FileBlock& file, Message& message) {
  std::string name = nextword(text, position);
  if (name.empty()) {
    name = file.name;
  } else if (completename(editor, file, name, message) != 0) {
    return kInvalidName;
  }
  const bool own = ownfile(file, name);
  if (own && refuseoverwrite(file, name)) {
    message = "File changed on disk since it was read: use SAVE again to overwrite";
    return kChangedOnDisk;
  }
  DiskTrace trace;
  WriteOptions options;
  if (own) options.trace = &trace;
  if (const int result = writefile(file, name, file.topoffile, nullptr, message, options); result != 0) {
    // Only a write that began can have left the disk other than it was: a refusal (a
    // read-only or empty file) or a failed open touched nothing.
    if (own && (result == io::kWriteError || result == io::kCloseError)) failedsave(file, name);
    return kWriteFailed;
  }
  if (own) {
    file.disk.file = trace.writtenidentity();
    file.disk.refused = {};
    file.disk.refusedchanges = -1;
  }
  removeautosave(file);
  // The disk holds every change now: the journal's turns are of no more use.
  if (own) dropjournal(file);
  file.changessincesave = 0;
  file.changessinceautosave = 0;
  journalsaved(file);
  return rc::kOk;
}

int qquit(Editor& editor, std::string_view text, int& position, FileBlock*& current, Message& message) {
  clampposition(text, position);
  skipblanks(text, position);
  int code = 0;
  if (!atend(text, position)) {
    if (const int result = getcount(code, text, position, message); result != rc::kOk) return result;
  }
  dropjournal(*current);
  current = removefile(editor, current);
  editor.exitcode = code;
  return rc::kOk;
}

// True when the file exists, holds something, and its last byte ends no line:
// lines appended to it must not run on from that last line. The look never
// waits: a named pipe without a writer would otherwise hold the editor.
bool lastlineopen(const std::string& name) {
  const int handle = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (handle < 0) return false;
  char last = '\n';
  const off_t size = ::lseek(handle, 0, SEEK_END);
  const bool open = size > 0 && ::pread(handle, &last, 1, size - 1) == 1 && last != '\n' && last != '\r';
  ::close(handle);
  return open;
}

// What a PUT may change on disk, and how it is undone when the PUT fails: a
// file it created goes again, and a file it added to (or the exchange file it
// emptied) is cut back to its length before, so no part of a line is left.
class PutTarget {
 public:
  PutTarget() = default;
  ~PutTarget() {
    if (handle_ >= 0) ::close(handle_);
  }
  PutTarget(const PutTarget&) = delete;
  PutTarget& operator=(const PutTarget&) = delete;

  // Opens the block's file: the exchange file emptied, a new file created
  // exclusively, an existing one for appending. False when it cannot be
  // opened (the block has the status and text).
  bool open(IoBlock& io, bool exchange) {
    if (exchange) {
      openexchangeout(io);
    } else {
      created_ = fileexists(io.name) == 0;
      if (created_) {
        ioopenout(io, OutputOpen{.exclusive = true});
        // Made by someone else since the look: added to, as any existing file.
        if (io.status == io::kOpenOutput && io.syserror == EEXIST) created_ = false;
      }
      if (!created_) {
        io.status = io::kGood;
        ioopenappend(io);
      }
    }
    if (io.status != io::kGood) return false;
    struct stat info {};
    known_ = ::fstat(io.handle, &info) == 0;
    if (known_) {
      regular_ = S_ISREG(info.st_mode);
      before_ = info.st_size;
      device_ = info.st_dev;
      inode_ = info.st_ino;
      // A descriptor of its own: the block closes its one when a write fails.
      handle_ = ::dup(io.handle);
    }
    if (handle_ < 0) {
      const int error = errno;
      ioclose(io);
      failopenoutput(io, error);
      undo(io.editor, io.name);
      return false;
    }
    return true;
  }

  bool created() const { return created_; }

  // Makes what was written last (the exchange file is only a passing copy).
  int sync() const { return !regular_ || ::fsync(handle_) == 0 ? 0 : errno; }

  void undo(Editor& editor, const std::string& name) {
    if (created_) {
      struct stat info {};
      // Only the file this PUT made (exclusively, a moment ago), should the name have been
      // taken over since.
      if (!known_ || (::lstat(name.c_str(), &info) == 0 && info.st_dev == device_ && info.st_ino == inode_)) {
        ::unlink(name.c_str());
      }
      return;
    }
    if (handle_ < 0 || !regular_) return;  // what went into a pipe or device is gone
    if (::ftruncate(handle_, before_) != 0 || ::fsync(handle_) != 0) {
      posterror(editor, "Unable to cut " + name + " back to its " + std::to_string(before_) +
                            " bytes: " + std::strerror(errno));
    }
  }

 private:
  int handle_ = -1;
  off_t before_ = 0;
  dev_t device_ = 0;
  ino_t inode_ = 0;
  bool created_ = false;
  bool known_ = false;    // what was opened could be looked at
  bool regular_ = false;
};

// Writes the lines from the current line up to the target; first and stop
// are handed back for PUTD.
int put(Editor& editor, std::string_view text, int& position, FileBlock& file, Message& message,
        LineRecord*& first, LineRecord*& stop) {
  first = file.currentline == file.topoffile ? file.topoffile->next : file.currentline;
  if (first == file.endoffile) {
    // No target can follow End-of-File: there is nothing to write.
    message = "no lines output";
    return rc::kLimit;
  }
  if (const int code = gettarget(text, position, file, first, stop, false, message); code != rc::kOk) {
    return code;
  }

  clampposition(text, position);
  skipblanks(text, position);
  std::string name(text.substr(static_cast<std::size_t>(position)));
  position = static_cast<int>(text.size());
  rtrim(name);
  const bool exchange = name.empty();
  if (exchange) {
    name = kExchangeName;
  } else if (const int code = completename(editor, file, name, message); code != 0) {
    return code;
  }

  std::unique_ptr<IoBlock> block;
  if (ioalloc(editor, block, name) != 0) {
    message = "Memory is full";
    return kNoMemory;
  }
  IoBlock& io = *block;
  io.lineend = file.lineend;
  const FileSizeSignalGuard sizeguard;  // past the file-size limit a write fails, and is reported
  if (!exchange) {
    // A file that exists gets its old bytes and the lines in a new copy renamed over it.
    switch (appendbyreplacing(file, name, first, stop, message)) {
      case AppendOutcome::Appended: return rc::kOk;
      case AppendOutcome::Failed: return kPutFailed;
      case AppendOutcome::NotSuited: break;
    }
  }
  const bool endlast = !exchange && lastlineopen(name);
  PutTarget target;
  if (!target.open(io, exchange)) {
    message = io.text;
    return kPutFailed;
  }
  if (exchange) editor.files.exchangefilewritten = true;
  if (target.created()) postinfo(editor, "Creating new file");
  if (endlast && !target.created()) iowriteline(io, {});

  for (const LineRecord* line = first; line != stop && line != file.endoffile && io.status == io::kGood;
       line = line->next) {
    const std::string_view linetext = line->text();
    iowriteline(io, linetext == " " ? std::string_view{} : linetext);
  }
  ioflush(io);
  if (io.status == io::kGood && !exchange) {
    if (const int error = target.sync(); error != 0) failwrite(io, error);
  }
  if (io.status == io::kGood) ioclose(io);
  if (io.status != io::kGood) {
    message = io.text;
    ioclose(io);
    target.undo(editor, name);
    return kPutFailed;
  }
  return rc::kOk;
}

// A number operand of GET at the position: "*" as a first line is line 1 (the
// whole file), as a count all lines.
int getnumber(int32_t& value, std::string_view text, int& position, bool firstline, Message& message) {
  skipblanks(text, position);
  if (atend(text, position)) return rc::kOk;
  if (firstline && text[position] == '*') {
    skipword(text, position);
    value = 1;
    return rc::kOk;
  }
  return getlcount(value, text, position, message);
}

bool isnumber(std::string_view word) {
  int at = 0;
  int32_t value = 0;
  Message ignored;
  return getlcount(value, word, at, ignored) == rc::kOk;
}

}  // namespace

int savecommand(Editor& editor, std::string_view text, int& position, FileBlock*& current,
                Message& message) {
  return save(editor, text, position, *current, message);
}

int qquitcommand(Editor& editor, std::string_view text, int& position, FileBlock*& current,
                 Message& message) {
  return qquit(editor, text, position, current, message);
}

int quitcommand(Editor& editor, std::string_view text, int& position, FileBlock*& current,
                Message& message) {
  if (current->changessincesave > 0) {
    message = "File has been changed. Use QQuit to quit anyway";
    return rc::kChanged;
  }
  return qquit(editor, text, position, current, message);
}

int filecommand(Editor& editor, std::string_view text, int& position, FileBlock*& current,
                Message& message) {
  if (const int code = save(editor, text, position, *current, message); code > 1) return code;
  return qquit(editor, text, position, current, message);
}

int endcommand(Editor& editor, std::string_view text, int& position, FileBlock*& current,
               Message& message) {
  if (current->changessincesave > 0) {
    int none = 0;
    if (const int code = save(editor, {}, none, *current, message); code != rc::kOk) return code;
    return qquit(editor, {}, none, current, message);
  }
  return qquit(editor, text, position, current, message);
}

int getcommand(Editor& editor, std::string_view text, int& position, FileBlock*& current,
               Message& message) {
  FileBlock& file = *current;
  if (refusereadonly(file, message)) return rc::kReadOnly;
  std::string name(kExchangeName);
  bool exchange = true;
  int32_t first = 1;
  int32_t count = kAllLines;

  clampposition(text, position);
  skipblanks(text, position);
  if (!atend(text, position)) {
    const int wordstart = position;
    const std::string word = nextword(text, position);
    if (!isnumber(word)) {
      name = word;
      exchange = false;
    } else {
      position = wordstart;
    }
    if (const int code = getnumber(first, text, position, true, message); code != rc::kOk) return code;
    if (const int code = getnumber(count, text, position, false, message); code != rc::kOk) return code;
  }
  if (!exchange) {
    if (const int code = completename(editor, file, name, message); code != 0) return code;
  } else if (const std::string refused = exchangerefusal(name); !refused.empty()) {
    message = refused;
    return loadresult::kCannotOpen;
  }

  const int32_t sizebefore = file.size();
  const int result = loadfile(file, name, first, count, message);
  // Lines that went in are a change, also when the load stopped short.
  if (file.size() != sizebefore) file.countchange();
  if (result == loadresult::kEndOfFile) {
    postinfo(editor, "End of file reached");
    return rc::kOk;
  }
  return result;
}

int putcommand(Editor& editor, std::string_view text, int& position, FileBlock*& current,
               Message& message) {
  LineRecord* first = nullptr;
  LineRecord* stop = nullptr;
  return put(editor, text, position, *current, message, first, stop);
}

int putdcommand(Editor& editor, std::string_view text, int& position, FileBlock*& current,
                Message& message) {
  FileBlock& file = *current;
  if (refusereadonly(file, message)) return rc::kReadOnly;
  LineRecord* first = nullptr;
  LineRecord* stop = nullptr;
  const int code = put(editor, text, position, file, message, first, stop);
  if (code != rc::kOk) return code;
  deletelines(file, first, stop);
  file.countchange();
  return rc::kOk;
}

}  // namespace ostrel
