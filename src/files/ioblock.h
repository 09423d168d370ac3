// Buffered access to one text file: every file read or written goes through an IoBlock. The
// reader finds the line boundaries (in a file holding any LF, LF ends lines and a CR before
// it belongs to the line end; in a file without LF, CR does), tells how each line ended,
// splits over-long lines into pieces and stops at a Ctrl+Z after a line ended by CR; the
// writer ends each line with the line end it is given. Errors never end the program: each
// operation records a status and its text, and the caller decides what to show.
#pragma once

#include <sys/types.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/boundedtext.h"
#include "store/lineend.h"

namespace ostrel {

class DiskTrace;
struct Editor;

// Status codes an IoBlock records; any other value is the system's error number.
namespace io {
inline constexpr int kGood = 0;
inline constexpr int kNoMemory = 201;
inline constexpr int kDevice = 202;
inline constexpr int kNotOutput = 203;
inline constexpr int kOpenOutput = 214;
inline constexpr int kOpenInput = 215;
inline constexpr int kWriteError = 216;
inline constexpr int kNotInput = 217;
inline constexpr int kPastEnd = 218;
inline constexpr int kCloseError = 219;
inline constexpr int kReadError = 220;
inline constexpr int kNoFit = 298;  // the loader's: memory ran out while adding lines
}  // namespace io

inline constexpr std::size_t kPieceMax = 512;   // the reader looks this far for a terminator
inline constexpr std::size_t kSplitLength = 511;
// Reading UTF-8 text, a piece is at most 511 columns and never cuts a character; the reader
// looks this far for a terminator, and a piece is at most kUtf8PieceBytes bytes (so that
// the last character looked at is always whole).
inline constexpr std::size_t kUtf8Window = 2048;
inline constexpr std::size_t kUtf8PieceBytes = kUtf8Window - 4;

enum class IoMode : int16_t { Input = 0, Output = 1 };

// How an output file is opened.
struct OutputOpen {
  bool append = false;      // write at the end instead of truncating
  bool exclusive = false;   // the file must not exist yet
  bool nofollow = false;    // a symbolic link as the last component is refused
  // Instead of truncating at the open, write over the old bytes and cut the file behind
  // the last one written when it is closed. A file truncated to nothing is written out at
  // its close on some file systems (ext4), which makes replacing a small file, as every
  // PUT does, a hundred times slower than writing it.
  bool overwrite = false;
  mode_t mode = 0666;       // permission bits of a file that is created (the umask applies)
};

struct IoBlock {
  IoBlock(Editor& owner, std::string_view filename);
  ~IoBlock();
  IoBlock(const IoBlock&) = delete;
  IoBlock& operator=(const IoBlock&) = delete;

  Editor& editor;
  int status = io::kGood;
  int splitcount = 0;
  std::size_t buffersize;
  std::size_t minimumbuffersize = 512;
  char* buffer = nullptr;
  char* position = nullptr;   // reading: start of the next line; writing: where the next byte goes
  char* end = nullptr;        // reading: end of the valid data; writing: end of the buffer
  // 0 nothing read yet; 1 normal; 2 the last line ended with CR or CR LF (a Ctrl+Z may
  // end the file); 3 the last line had no terminator.
  int lineendstate = 0;
  char terminator = '\n';    // LF when the file holds any, else CR
  Message text;
  std::string name;           // kept whole: a cut name would open another file
  bool endoffile = false;
  bool shortread = false;
  IoMode mode = IoMode::Input;
  int handle = -1;

  // Reading: the most common line end so far, once one has been seen. Writing: the line
  // end written after every line.
  LineEnd lineend = LineEnd::LF;
  bool lineendfound = false;
  std::array<int64_t, 3> lineendcounts{};  // lines read with LF, CR LF and CR

  // Reading, about the line last returned: how it ended (Joined: a piece of a longer line,
  // the next piece follows), whether it is a piece that continues the one before, whether
  // it holds a tab, and whether its tabs all stand at its start (then how many).
  LineBreak linebreak = LineBreak::Missing;
  bool continues = false;
  bool hastab = false;
  // Whether it may hold a byte above 0x7F: the scan for its end saw one (a piece of a
  // longer line always says so).
  bool nonascii = false;
  std::size_t leadingtabs = 0;  // its tabs when all of them lead the line, else 0
  // Reading: split lines over 511 columns of UTF-8 text (never inside a character) rather
  // than over 511 bytes. Set before the block is opened (its buffer has more carry room).
  bool utf8 = false;
  // Whether the rest of the file has been looked at for valid UTF-8 (once, when a line first
  // needs it: a long line or one with tabs, whose columns depend on it); utf8 goes off
  // when it is not valid.
  bool utf8checked = false;
  bool injoin = false;         // the next piece continues the last one
  // Reading a line longer than a piece: where its terminator was found (or the end of the
  // data, when it was not), so that the pieces before it are not searched again.
  const char* knownstop = nullptr;

  // Reading: when set, what follows a Ctrl+Z that ends the file is read into tail.
  bool keeptail = false;
  std::string tail;
  int syserror = 0;           // errno of the last failure, for callers that must tell causes apart

  // Writing: start the disk writing the bytes already flushed every few megabytes, so that
  // the final sync has little left to wait for (the safe save turns this on).
  bool writebehind = false;
  off_t flushedbytes = 0;
  bool cutatclose = false;    // opened to overwrite: cut the file behind the flushed bytes
  off_t writebehindstart = 0;

  // When set, every byte read or written is hashed and the file's state noted (disktrace.h).
  // A reading block takes the trace the editor's file state holds ready for the next open.
  DiskTrace* trace = nullptr;

  std::unique_ptr<char[]> heapbuffer;
  bool staticbuffer = false;
  // A split piece lives here (per block, so two open blocks never share it).
  std::array<char, kUtf8Window> splitline{};
};

// A new IoBlock for the name with its initial values; 0, or 201 when there is no memory.
int ioalloc(Editor& editor, std::unique_ptr<IoBlock>& block, std::string_view name);
void iofree(std::unique_ptr<IoBlock>& block);

// Opens for reading; status 215 (202 for a device, FIFO or socket) on failure.
void ioopenin(IoBlock& block);
// Opens for writing, creating or truncating (or appending); status 214 on failure.
void ioopenout(IoBlock& block, const OutputOpen& how = {});
void ioopenappend(IoBlock& block);
// Takes over a descriptor already open for writing; status 201 when no buffer can be had.
void ioopenhandle(IoBlock& block, int handle);

// The next line without its terminator, or none at end of file or on error. The text lives
// in the block and is valid until the next call; it may hold any byte. A line over 511
// bytes comes as pieces of 511 (reading UTF-8: over 511 columns, as pieces of at most 511
// columns that end between characters). The block's linebreak, continues and hastab describe it.
std::optional<std::string_view> ioreadline(IoBlock& block);
// The same into line: true with a line, false at end of file or on error.
bool ioreadline(IoBlock& block, std::string_view& line);
// Reading UTF-8 (utf8 set): makes sure the rest of the file, from the position, has been
// found valid UTF-8; when it is not, utf8 goes off and the rest is read as bytes.
void iocheckutf8(IoBlock& block);
// Appends the text and the block's line end.
void iowriteline(IoBlock& block, std::string_view text);
// Appends the text and the line end given (which may be empty).
void iowriteline(IoBlock& block, std::string_view text, std::string_view lineend);
// Writes the buffered bytes.
void ioflush(IoBlock& block);
// Flushes (output), closes the system file and releases the buffer; at most once.
void ioclose(IoBlock& block);
bool isclosed(const IoBlock& block);

// The text for a status.
std::string iostatustext(int status, std::string_view name);

// The system's text for an error number.
std::string systemtext(int error);

// Records on the block that its file could not be opened for output (io::kOpenOutput) or
// written (io::kWriteError): the status, the error and the text shown for them.
void failopenoutput(IoBlock& block, int error);
void failwrite(IoBlock& block, int error);

// The bytes of a line end.
std::string_view lineendbytes(LineEnd lineend);

}  // namespace ostrel
