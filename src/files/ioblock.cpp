#include "files/ioblock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <new>
#include <utility>

#include "core/editor.h"
#include "core/textcolumns.h"
#include "core/trymake.h"
#include "devices/messages.h"
#include "files/disktrace.h"
#include "files/linescan.h"
#include "files/utf8check.h"

namespace ostrel {

namespace {

constexpr char kCtrlZ = 26;
constexpr off_t kWriteBehindStep = off_t{1} << 20;

// The system takes names up to a NUL: a name holding one would open another file.
bool hasnul(const std::string& name) { return name.find('\0') != std::string::npos; }

void fail(IoBlock& block, int status, int error, std::string_view text) {
  block.status = status;
  block.syserror = error;
  block.text = text;
}

// Tries heap buffers of falling sizes, then the one shared static buffer.
bool getbuffer(IoBlock& block) {
  FileState& state = block.editor.files;
  // Reading, the room for the bytes carried from one fill to the next.
  const std::size_t extra = block.mode != IoMode::Input ? 0 : block.utf8 ? kUtf8Window : kPieceMax;
  for (;;) {
    const std::size_t bytes = block.buffersize + extra;
    if (bytes <= state.heapbufferlimit) {
      block.heapbuffer = trymakearray<char>(bytes);
      if (block.heapbuffer) {
        block.buffer = block.heapbuffer.get();
        return true;
      }
    }
    if (block.buffersize <= block.minimumbuffersize) break;
    block.buffersize = block.buffersize > 16384 ? 16384 : block.buffersize / 2;
    if (block.buffersize <= block.minimumbuffersize) break;
  }
  if (state.staticbufferinuse) {
    fail(block, io::kNoMemory, ENOMEM, iostatustext(io::kNoMemory, block.name));
    return false;
  }
  state.staticbufferinuse = true;
  block.staticbuffer = true;
  block.buffersize = 512;
  block.buffer = state.staticbuffer.data();
  return true;
}

void releasebuffer(IoBlock& block) {
  if (block.staticbuffer) {
    block.editor.files.staticbufferinuse = false;
    block.staticbuffer = false;
  }
  block.heapbuffer.reset();
  block.buffer = block.position = block.end = nullptr;
}

void closehandle(IoBlock& block) {
  // Even after a failure no old bytes stay behind the new ones.
  if (block.handle >= 0 && block.cutatclose) (void)::ftruncate(block.handle, block.flushedbytes);
  if (block.handle >= 0) ::close(block.handle);
  block.handle = -1;
  releasebuffer(block);
}

// Moves the unread bytes to the buffer's start and reads after them, until a whole fill is
// there or the file has no more (so a short fill really is the end of the file).
void fill(IoBlock& block) {
  block.knownstop = nullptr;
  const std::size_t carried = static_cast<std::size_t>(block.end - block.position);
  if (carried > 0 && block.position != block.buffer) std::memmove(block.buffer, block.position, carried);
  block.position = block.buffer;
  block.end = block.buffer + carried;
  if (block.endoffile || block.status != io::kGood) return;
  if (block.shortread) {
    block.endoffile = true;
    return;
  }
  std::size_t got = 0;
  while (got < block.buffersize) {
    const ssize_t n = ::read(block.handle, block.end + got, block.buffersize - got);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      fail(block, io::kReadError, error,
           "Input error reading input file " + block.name + ", error is: " + systemtext(error) + "\n");
      return;
    }
    if (n == 0) break;
    if (block.trace != nullptr) block.trace->add(block.end + got, static_cast<std::size_t>(n));
    got += static_cast<std::size_t>(n);
  }
  if (got == 0) {
    block.endoffile = true;
    return;
  }
  block.end += got;
  if (got < block.buffersize) block.shortread = true;
}

// A line or piece found: where it is, and whether it is a split piece.
struct Piece {
  const char* start = nullptr;
  std::size_t length = 0;
  bool split = false;
};

// Whether the file holds an LF anywhere, looked for from the first fill on: past it only
// when that fill holds none, so that a file of LF lines costs nothing.
bool holdslinefeed(IoBlock& block) {
  const std::size_t bytes = static_cast<std::size_t>(block.end - block.buffer);
  if (std::memchr(block.buffer, '\n', bytes) != nullptr) return true;
  if (block.shortread || block.endoffile) return false;
  std::array<char, 65536> look;
  off_t offset = static_cast<off_t>(bytes);
  for (;;) {
    const ssize_t n = ::pread(block.handle, look.data(), look.size(), offset);
    if (n < 0 && errno == EINTR) continue;
    // A file that cannot be looked at ahead keeps the rule of what was read.
    if (n <= 0) return false;
    if (std::memchr(look.data(), '\n', static_cast<std::size_t>(n)) != nullptr) return true;
    offset += n;
  }
}

// Everything from the position to the end of the file goes into the tail.
void readtail(IoBlock& block) {
  if (!block.keeptail) return;
  try {
    block.tail.assign(block.position, block.end);
    block.position = block.end;
    while (!block.shortread && !block.endoffile && block.status == io::kGood) {
      fill(block);
      block.tail.append(block.position, block.end);
      block.position = block.end;
    }
  } catch (const std::bad_alloc&) {
    block.tail.clear();
    fail(block, io::kNoFit, ENOMEM, "File will not fit in memory: " + block.name);
  }
}

// What the tabs of a line from start tell: whether it has any, and how many lead it when
// no other follows them.
void notetabs(IoBlock& block, const char* start, const ScannedTabs& tabs) {
  block.hastab = tabs.count > 0;
  block.nonascii = tabs.high;
  block.leadingtabs = tabs.count > 0 && tabs.last == start + tabs.count - 1 ? tabs.count : 0;
}

void countlineend(IoBlock& block, LineBreak linebreak) {
  const LineEnd lineend = linebreak == LineBreak::CRLF ? LineEnd::CRLF
                          : linebreak == LineBreak::CR ? LineEnd::CR
                                                       : LineEnd::LF;
  auto& counts = block.lineendcounts;
  const std::size_t index = static_cast<std::size_t>(lineend);
  ++counts[index];
  if (!block.lineendfound || counts[index] > counts[static_cast<std::size_t>(block.lineend)]) {
    block.lineend = lineend;
  }
  block.lineendfound = true;
}

// The bytes of the first piece of UTF-8 text in [start, end): at most 511 columns and
// kUtf8PieceBytes bytes, ending between characters (at least one code point, however many
// combining marks follow it).
std::size_t utf8piece(const char* start, const char* end) {
  const std::size_t available = static_cast<std::size_t>(end - start);
  const std::string_view text(start, available < kUtf8Window ? available : kUtf8Window);
  std::size_t at = 0;
  int columns = 0;
  while (at < text.size()) {
    const TextChar c = charat(text, at, Encoding::Utf8);
    if (columns + c.width > static_cast<int>(kSplitLength) || c.end() > kUtf8PieceBytes) break;
    columns += c.width;
    at = c.end();
  }
  if (at == 0 && !text.empty()) at = static_cast<std::size_t>(decodeutf8(text, 0).length);
  return at;
}

// A piece of a longer line at the position: kSplitLength bytes, or reading UTF-8 as much as
// utf8piece takes.
bool splitpiece(IoBlock& block, Piece& piece) {
  const char* start = block.position;
  const std::size_t length = block.utf8 ? utf8piece(start, block.end) : kSplitLength;
  block.hastab = std::memchr(start, '\t', length) != nullptr;
  block.nonascii = true;
  block.leadingtabs = 0;
  block.linebreak = LineBreak::Joined;
  block.position += length;
  block.injoin = true;
  piece = Piece{start, length, true};
  return true;
}

// Whether the bytes from `from` (in the buffer) to the end of the file are valid UTF-8. The
// file is read ahead without moving the block's own reading; one that cannot be read ahead
// counts as not valid.
bool restisutf8(IoBlock& block, const char* from) {
  Utf8Stream stream;
  const auto take = [&stream](const char* data, std::size_t length, bool last) {
    return stream.take({data, length}, !last);
  };
  const bool ended = block.shortread || block.endoffile;
  if (!take(from, static_cast<std::size_t>(block.end - from), ended)) return false;
  if (ended) return true;
  off_t offset = ::lseek(block.handle, 0, SEEK_CUR);
  if (offset < 0) return false;
  std::array<char, 65536> look;
  for (;;) {
    const ssize_t n = ::pread(block.handle, look.data(), look.size(), offset);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (!take(look.data(), static_cast<std::size_t>(n), n == 0)) return false;
    if (n == 0) return true;
    offset += n;
  }
}

void checkutf8from(IoBlock& block, const char* from) {
  if (!block.utf8 || block.utf8checked) return;
  block.utf8checked = true;
  block.utf8 = restisutf8(block, from);
}

// Whether a line of length bytes from start, whose end is in the buffer, is over 511
// columns: then it is split.
bool overlong(IoBlock& block, const char* start, std::size_t length) {
  if (length <= kSplitLength) return false;
  checkutf8from(block, start);
  return !block.utf8 || utf8piece(start, start + length) < length;
}

// The next line or piece into piece; false at the end of the file or on an error.
bool nextline(IoBlock& block, Piece& piece) {
  if (block.lineendstate == 0) {
    block.position = block.end = block.buffer;
    fill(block);
    if (block.end > block.buffer) {
      block.terminator = holdslinefeed(block) ? '\n' : '\r';
      block.lineendstate = 1;
    }
  }
  if (block.lineendstate == 3) block.endoffile = true;
  if (block.endoffile || block.status != io::kGood) return false;
  if (block.lineendstate == 2) {
    if (block.position == block.end) fill(block);
    if (block.position < block.end && *block.position == kCtrlZ) {
      readtail(block);
      block.endoffile = true;
      return false;
    }
  }
  if (block.endoffile || block.status != io::kGood) return false;
  block.lineendstate = 1;
  block.continues = block.injoin;
  block.injoin = false;
  const bool linefeeds = block.terminator == '\n';
  // Without its terminator in sight, a line is surely too long once this many bytes are
  // there (one more with LF ends: the last of them may be the CR of a CR LF).
  // (Reading UTF-8: kUtf8Window, once the rest of the file is known to be UTF-8.)
  const auto surelength = [&block, linefeeds] {
    const std::size_t window = block.utf8 ? kUtf8Window : kPieceMax;
    return linefeeds ? window + 1 : window;
  };

  for (;;) {
    const char* start = block.position;
    // Within a long line whose end is known to be far, this piece is surely not the last.
    if (block.knownstop != nullptr && block.knownstop >= start &&
        static_cast<std::size_t>(block.knownstop - start) > surelength()) {
      return splitpiece(block, piece);
    }
    ScannedTabs tabs;
    const char* stop = findlineend(start, block.end, block.terminator, tabs);
    block.knownstop = stop;
    if (stop != block.end) {
      const char* textend = stop;
      LineBreak linebreak = LineBreak::CR;
      if (linefeeds) {
        linebreak = LineBreak::LF;
        if (stop > start && stop[-1] == '\r') {
          --textend;
          linebreak = LineBreak::CRLF;
        }
      }
      const std::size_t length = static_cast<std::size_t>(textend - start);
      if (length > kSplitLength && overlong(block, start, length)) return splitpiece(block, piece);
      block.position = const_cast<char*>(stop) + 1;
      if (linebreak != LineBreak::LF) block.lineendstate = 2;
      block.linebreak = linebreak;
      notetabs(block, start, tabs);
      countlineend(block, linebreak);
      piece = Piece{start, length, false};
      return true;
    }
    const std::size_t available = static_cast<std::size_t>(block.end - start);
    if (block.utf8 && !block.utf8checked && available >= (linefeeds ? kPieceMax + 1 : kPieceMax)) {
      checkutf8from(block, start);
    }
    if (available >= surelength()) return splitpiece(block, piece);
    // The rest is too short to tell: carry it and read on.
    fill(block);
    if (block.status != io::kGood) return false;
    if (block.endoffile) {
      const std::size_t carried = static_cast<std::size_t>(block.end - block.buffer);
      if (carried == 0) return false;
      block.endoffile = false;
      if (overlong(block, block.buffer, carried)) return splitpiece(block, piece);
      // The file's last line, without a line end.
      ScannedTabs lasttabs;
      findlineend(block.buffer, block.end, block.terminator, lasttabs);
      block.position = block.end;
      block.lineendstate = 3;
      block.linebreak = LineBreak::Missing;
      notetabs(block, block.buffer, lasttabs);
      piece = Piece{block.buffer, carried, false};
      return true;
    }
  }
}

}  // namespace

IoBlock::IoBlock(Editor& owner, std::string_view filename)
    : editor(owner), buffersize(owner.files.fillsize), name(filename) {}

IoBlock::~IoBlock() { closehandle(*this); }

int ioalloc(Editor& editor, std::unique_ptr<IoBlock>& block, std::string_view name) {
  block = trymake<IoBlock>(editor, name);
  return block ? io::kGood : io::kNoMemory;
}

void iofree(std::unique_ptr<IoBlock>& block) { block.reset(); }

bool isclosed(const IoBlock& block) { return block.handle < 0 && block.buffer == nullptr; }

void ioopenin(IoBlock& block) {
  block.status = io::kGood;
  block.shortread = false;
  block.mode = IoMode::Input;
  block.endoffile = false;
  block.lineendstate = 0;
  block.lineendfound = false;
  block.lineendcounts = {};
  block.injoin = false;
  block.knownstop = nullptr;
  block.utf8checked = false;
  block.tail.clear();
  block.buffersize = block.editor.files.readfillsize;
  if (!getbuffer(block)) return;
  // A device, FIFO or socket is never read as a text file: it may never end, block, or act
  // on being opened. The name is looked at before opening and the open file again after.
  struct stat info {};
  const auto isdevice = [](const struct stat& s) { return !S_ISREG(s.st_mode) && !S_ISDIR(s.st_mode); };
  if (!hasnul(block.name) && ::stat(block.name.c_str(), &info) == 0 && isdevice(info)) {
    fail(block, io::kDevice, 0, iostatustext(io::kDevice, block.name));
    releasebuffer(block);
    return;
  }
  int handle = hasnul(block.name) ? -1 : ::open(block.name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  int error = hasnul(block.name) ? EINVAL : errno;
  if (handle >= 0) {
    if (::fstat(handle, &info) != 0) {
      error = errno;
    } else if (isdevice(info)) {
      ::close(handle);
      fail(block, io::kDevice, 0, iostatustext(io::kDevice, block.name));
      releasebuffer(block);
      return;
    } else if (S_ISDIR(info.st_mode)) {
      error = EISDIR;
    } else {
      ::fcntl(handle, F_SETFL, ::fcntl(handle, F_GETFL) & ~O_NONBLOCK);
      error = 0;
    }
    if (error != 0) {
      ::close(handle);
      handle = -1;
    }
  }
  if (handle < 0) {
    fail(block, io::kOpenInput, error,
         "Error opening input file " + block.name + ": " + systemtext(error));
    releasebuffer(block);
    return;
  }
  block.handle = handle;
  block.position = block.end = block.buffer;
  if (block.trace == nullptr) std::swap(block.trace, block.editor.files.readtrace);
  if (block.trace != nullptr) block.trace->noteopen(handle);
}

void ioopenout(IoBlock& block, const OutputOpen& how) {
  block.status = io::kGood;
  block.mode = IoMode::Output;
  block.endoffile = false;
  if (!getbuffer(block)) return;
  // Not blocking: a FIFO without a reader is refused rather than waited for without end.
  int flags = O_WRONLY | O_CREAT | O_CLOEXEC | O_NONBLOCK;
  if (how.append) {
    flags |= O_APPEND;
  } else if (!how.overwrite) {
    flags |= O_TRUNC;
  }
  if (how.exclusive) flags |= O_EXCL;
  if (how.nofollow) flags |= O_NOFOLLOW;
  const int handle = hasnul(block.name) ? -1 : ::open(block.name.c_str(), flags, how.mode);
  if (handle < 0) {
    const int error = hasnul(block.name) ? EINVAL : errno;
    failopenoutput(block, error);
    releasebuffer(block);
    return;
  }
  ::fcntl(handle, F_SETFL, ::fcntl(handle, F_GETFL) & ~O_NONBLOCK);
  block.handle = handle;
  block.cutatclose = how.overwrite && !how.append;
  block.flushedbytes = 0;
  block.position = block.buffer;
  block.end = block.buffer + block.buffersize;
}

void ioopenappend(IoBlock& block) { ioopenout(block, OutputOpen{.append = true}); }

void ioopenhandle(IoBlock& block, int handle) {
  block.status = io::kGood;
  block.mode = IoMode::Output;
  block.endoffile = false;
  if (!getbuffer(block)) return;
  block.handle = handle;
  block.position = block.buffer;
  block.end = block.buffer + block.buffersize;
}

void iocheckutf8(IoBlock& block) {
  if (block.position != nullptr) checkutf8from(block, block.position);
}

bool ioreadline(IoBlock& block, std::string_view& line) {
  if (block.status != io::kGood) return false;
  Piece piece;
  bool found = false;
  if (block.mode != IoMode::Input) {
    block.status = io::kNotInput;
  } else if (block.endoffile) {
    block.status = io::kPastEnd;
  } else if (block.handle < 0) {
    block.status = io::kNotInput;
  } else {
    found = nextline(block, piece);
  }
  if (block.status != io::kGood) {
    ioclose(block);
    return false;
  }
  if (!found) return false;
  if (piece.split) {
    std::memcpy(block.splitline.data(), piece.start, piece.length);
    ++block.splitcount;
    line = std::string_view(block.splitline.data(), piece.length);
  } else {
    line = std::string_view(piece.start, piece.length);
  }
  return true;
}

std::optional<std::string_view> ioreadline(IoBlock& block) {
  std::string_view line;
  if (!ioreadline(block, line)) return std::nullopt;
  return line;
}

void ioflush(IoBlock& block) {
  if (block.handle < 0 || block.buffer == nullptr || block.mode != IoMode::Output) return;
  const char* data = block.buffer;
  std::size_t left = static_cast<std::size_t>(block.position - block.buffer);
  while (left > 0) {
    const ssize_t n = ::write(block.handle, data, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      const int error = n < 0 ? errno : EIO;
      failwrite(block, error);
      closehandle(block);
      return;
    }
    if (block.trace != nullptr) block.trace->add(data, static_cast<std::size_t>(n));
    data += n;
    left -= static_cast<std::size_t>(n);
    block.flushedbytes += n;
  }
  if (block.writebehind && block.flushedbytes - block.writebehindstart >= kWriteBehindStep) {
    // Only a hint to start writing; a failure shows in the final sync.
    ::sync_file_range(block.handle, block.writebehindstart, block.flushedbytes - block.writebehindstart,
                      SYNC_FILE_RANGE_WRITE);
    block.writebehindstart = block.flushedbytes;
  }
  block.position = block.buffer;
  block.end = block.buffer + block.buffersize;
}

namespace {

void store(IoBlock& block, std::string_view bytes) {
  while (!bytes.empty() && block.status == io::kGood) {
    const std::size_t room = static_cast<std::size_t>(block.end - block.position);
    const std::size_t take = bytes.size() < room ? bytes.size() : room;
    std::memcpy(block.position, bytes.data(), take);
    block.position += take;
    bytes.remove_prefix(take);
    if (block.position == block.end) ioflush(block);
  }
}

}  // namespace

void iowriteline(IoBlock& block, std::string_view text) { iowriteline(block, text, lineendbytes(block.lineend)); }

void iowriteline(IoBlock& block, std::string_view text, std::string_view lineend) {
  if (block.status != io::kGood) return;
  if (block.mode != IoMode::Output || block.handle < 0) {
    fail(block, io::kNotOutput, 0, iostatustext(io::kNotOutput, block.name));
    return;
  }
  if (static_cast<std::size_t>(block.end - block.position) > text.size() + lineend.size()) {
    // The usual case: the whole line fits before the buffer is full.
    if (!text.empty()) std::memcpy(block.position, text.data(), text.size());
    block.position += text.size();
    if (!lineend.empty()) std::memcpy(block.position, lineend.data(), lineend.size());
    block.position += lineend.size();
    return;
  }
  store(block, text);
  store(block, lineend);
}

void ioclose(IoBlock& block) {
  if (isclosed(block)) return;
  if (block.mode == IoMode::Output && block.status == io::kGood) {
    ioflush(block);
    if (block.status == io::kGood && block.cutatclose && ::ftruncate(block.handle, block.flushedbytes) != 0) {
      const int error = errno;
      failwrite(block, error);
    }
    if (block.status != io::kGood) posterror(block.editor, block.text);
  }
  if (block.handle >= 0 && block.mode == IoMode::Input && block.trace != nullptr) block.trace->noteclose(block.handle);
  if (block.handle >= 0 && ::close(block.handle) != 0 && block.status == io::kGood) {
    // The first failure is the one reported; a close after it does not replace it.
    const int error = errno;
    fail(block, error, error, iostatustext(error, block.name));
    block.status = io::kCloseError;
  }
  block.handle = -1;
  releasebuffer(block);
}

std::string systemtext(int error) {
  std::string text = std::strerror(error);
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return text;
}

void failopenoutput(IoBlock& block, int error) {
  fail(block, io::kOpenOutput, error, "Error opening output file " + block.name + ": " + systemtext(error));
}

void failwrite(IoBlock& block, int error) {
  fail(block, io::kWriteError, error, "Output I/O error on file " + block.name + ": " + systemtext(error));
}

std::string iostatustext(int status, std::string_view name) {
  const std::string file(name);
  switch (status) {
    case 0: return {};
    case io::kNoMemory: return "No memory to open " + file;
    case io::kDevice: return "Filename is a device driver: " + file;
    case io::kNotOutput: return "File not open for output: " + file;
    case 213:
    case io::kOpenOutput:
    case io::kOpenInput: return "Unable to open file: " + file;
    case io::kWriteError: return "I/O error writing " + file;
    case io::kNotInput: return "File not open for input: " + file;
    case io::kPastEnd: return "Read past end-of-file on " + file;
    default: return systemtext(status) + "   file = " + file;
  }
}

std::string_view lineendbytes(LineEnd lineend) {
  switch (lineend) {
    case LineEnd::CRLF: return "\r\n";
    case LineEnd::CR: return "\r";
    case LineEnd::LF: break;
  }
  return "\n";
}

}  // namespace ostrel
