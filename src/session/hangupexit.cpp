/*
 * Saves changed files when the editor has to end early, along two separate paths. After a noted
 * hang-up, endonhangup runs as ordinary code: it autosaves the ring, closes the screen and exits.
 * For a crash, saveondeadlysignal registers crashsave beforehand, which walks the same ring but
 * builds names and output in one static buffer and writes with raw system calls. The path buffer
 * ties those steps together: the open functions leave the name in it, and a failed copy is
 * unlinked by that name.
 */
#include "session/hangupexit.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "core/deadlysignal.h"
#include "core/editor.h"
#include "core/hangup.h"
#include "devices/display.h"
#include "files/autosave.h"
#include "store/fileblock.h"
#include "store/linerecord.h"

namespace ostrel {

namespace {

constexpr int kFirstNumber = 10001;
constexpr int kLastNumber = 32767;
constexpr int kTries = 64;
constexpr std::size_t kPathBytes = 4096 + 32;

// A deadly signal's handler may use nothing but async-signal-safe calls: no allocation, no
// stdio, no locks. Its buffers are here, not on its small stack.
struct CrashBuffers {
  char path[kPathBytes];
  char out[65536];
  std::size_t used = 0;
  bool failed = false;
};
CrashBuffers crash;

// Appends text to the path buffer; false when it does not fit.
bool addtopath(std::size_t& length, const char* text, std::size_t count) {
  // The extra 1 keeps a byte for the closing zero; on false the path stays as it was.
  if (length + count + 1 > sizeof crash.path) return false;
  std::memcpy(crash.path + length, text, count);
  length += count;
  crash.path[length] = '\0';
  return true;
}

// Continues after a short write and retries an interrupted one. An error sets failed, which stops
// output until writelines resets it, and the unwritten bytes are dropped.
void flushcopy(int handle) {
  const char* at = crash.out;
  while (crash.used > 0 && !crash.failed) {
    const ssize_t n = ::write(handle, at, crash.used);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      crash.failed = true;
      break;
    }
    at += n;
    crash.used -= static_cast<std::size_t>(n);
  }
  crash.used = 0;
}

// Flushes as soon as the buffer is full, so there is room on entry: with 65000 bytes used, 1000
// more go in as 536, a flush, then 464.
void putbytes(int handle, const char* data, std::size_t count) {
  while (count > 0 && !crash.failed) {
    const std::size_t room = sizeof crash.out - crash.used;
    const std::size_t part = count < room ? count : room;
    std::memcpy(crash.out + crash.used, data, part);
    crash.used += part;
    data += part;
    count -= part;
    if (crash.used == sizeof crash.out) flushcopy(handle);
  }
}

const char* lineendof(const FileBlock& file, std::size_t& length) {
  switch (file.lineend) {
    case LineEnd::CRLF: length = 2; return "\r\n";
    case LineEnd::CR: length = 1; return "\r";
    case LineEnd::LF: break;
  }
  length = 1;
  return "\n";
}

// The lines as shown, each with the file's line end: what the user typed is what matters.
bool writelines(const FileBlock& file, int handle) {
  crash.used = 0;
  crash.failed = false;
  std::size_t endlength = 0;
  const char* end = lineendof(file, endlength);
  for (const LineRecord* line = file.topoffile->next; line != nullptr && line != file.endoffile; line = line->next) {
    const std::size_t length = line->length;
    // A line holding a single blank comes out as an empty line, just its line end.
    if (!(length == 1 && line->data()[0] == ' ')) putbytes(handle, line->data(), length);
    putbytes(handle, end, endlength);
  }
  flushcopy(handle);
  // EINVAL means the handle cannot be synced at all, which does not make the copy a failure.
  if (!crash.failed && ::fsync(handle) != 0 && errno != EINVAL) crash.failed = true;
  return !crash.failed;
}

// A new numbered copy beside the file, made exclusively: nothing standing under a name is
// written through. -1 when the directory takes none.
int openbeside(const FileBlock& file, int& number) {
  const std::size_t slash = file.name.rfind('/');
  const std::size_t directory = slash == std::string::npos ? 0 : slash + 1;
  for (int tried = 0; tried < kTries; ++tried, ++number) {
    // Numbers run from 10001 to 32766 and then wrap. The caller's number moves along, so the next
    // file does not retry names already found taken.
    if (number < kFirstNumber || number >= kLastNumber) number = kFirstNumber;
    std::size_t length = 0;
    char digits[8];
    int value = number;
    std::size_t count = 0;
    // Digits are filled from the back: 10001 takes the last five of the eight bytes.
    do {
      digits[sizeof digits - 1 - count++] = static_cast<char>('0' + value % 10);
      value /= 10;
    } while (value > 0 && count < sizeof digits);
    if (!addtopath(length, file.name.data(), directory) ||
        !addtopath(length, digits + sizeof digits - count, count) || !addtopath(length, ".@SV", 4)) {
      return -1;
    }
    const int handle = ::open(crash.path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (handle >= 0) return handle;
    // Only a taken name is worth another number; other errors send the caller to the state
    // directory.
    if (errno != EEXIST) return -1;
  }
  return -1;
}

// The copy in the state directory (its directories made as needed, mode 0700).
int openinstate(const FileBlock& file) {
  const std::string& name = file.statecopyname;
  std::size_t length = 0;
  if (name.empty() || !addtopath(length, name.data(), name.size())) return -1;
  // Cuts the path at each slash in turn, so "/a/b/c" makes "/a", then "/a/b". Starting at 1 skips
  // the root slash. Results of mkdir are ignored, since the directories may exist; the open below
  // decides.
  for (std::size_t at = 1; at < length; ++at) {
    if (crash.path[at] != '/') continue;
    crash.path[at] = '\0';
    ::mkdir(crash.path, 0700);
    crash.path[at] = '/';
  }
  return ::open(crash.path, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
}

void crashsave(void* context) {
  Editor& editor = *static_cast<Editor*>(context);
  int number = editor.files.nextautosavenumber;
  for (FileBlock* file = editor.ringhead.get(); file != nullptr; file = file->nextfile.get()) {
    if (!file->changed()) continue;
    int handle = openbeside(*file, number);
    if (handle >= 0) {
      ++number;
      if (writelines(*file, handle)) {
        ::close(handle);
        continue;
      }
      ::close(handle);
      ::unlink(crash.path);
    }
    // Reached when no copy could be opened beside the file or its writing failed. A failure here
    // too moves on to the next file.
    handle = openinstate(*file);
    if (handle < 0) continue;
    if (!writelines(*file, handle)) ::unlink(crash.path);
    ::close(handle);
  }
}

}  // namespace

int savechangedfiles(Editor& editor) {
  int failed = 0;
  for (FileBlock* file = editor.ringhead.get(); file != nullptr; file = file->nextfile.get()) {
    if (file->changed() && autosave(*file) != 0) ++failed;
  }
  return failed;
}

void endonhangup(Editor& editor) {
  const int signal = hangupsignal();
  savechangedfiles(editor);
  closescreen(editor);
  // Ends at once without running destructors or exit handlers; SIGTERM (15) gives 143.
  std::_Exit(128 + signal);
}

void saveondeadlysignal(Editor* editor) {
  if (editor == nullptr) {
    setfatalsave(nullptr, nullptr);
    return;
  }
  // Registered before the handlers go in, so a signal arriving right after finds its save. The
  // editor must outlive this registration.
  setfatalsave(crashsave, editor);
  installdeadlysignals();
}

}  // namespace ostrel
