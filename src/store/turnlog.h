// What the turn in progress changed in a file, in line numbers, for the recovery journal
// (files/recoveryjournal.h): the line store tells it every line it adds, replaces or
// deletes, at the moment it does, so each change is written down against the file as it
// stood then, and replaying the changes in order onto the file as read gives the file as
// it stands after the turn. Changes that run of line numbers are merged into one (a
// CHANGE of a million lines is one op, not a million). UNDO and REDO move records by
// hand without the line store: such a turn is told by the file's whole text instead.
// The log also holds its journal's place on disk, which files/ opens, writes and removes.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <ctime>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace ostrel {

struct FileBlock;
struct LineRecord;

struct TurnOp {
  enum Kind : uint8_t {
    Insert = 'I',   // count new lines, the first numbered at
    Replace = 'R',  // the count lines from at get new texts
    Delete = 'D',   // the count lines from at go
  };
  Kind kind = Insert;
  int32_t at = 0;
  uint32_t count = 0;
};

struct TurnLog;

// Where a turn's lines go while it is under way: a turn that changes a great many lines
// hands them on in pieces, so no buffer of the whole turn is ever built. files/ gives
// each log one, writing the pieces into the journal.
struct TurnSink {
  virtual ~TurnSink() = default;
  virtual void spill(TurnLog& log) = 0;
};

struct TurnLog {
  static constexpr std::size_t kSpillBytes = std::size_t{1} << 20;

  TurnLog() = default;
  ~TurnLog();
  TurnLog(const TurnLog&) = delete;
  TurnLog& operator=(const TurnLog&) = delete;

  std::vector<TurnOp> ops;
  std::string lines;     // the new lines of the Insert and Replace ops, in their order
  uint64_t spilled = 0;  // bytes of this turn's lines already handed to the sink
  bool whole = false;    // the turn is told by the file's whole text (UNDO, REDO)
  bool paused = false;   // nothing is written down (recovery checking a journal)

  // The journal on disk: open for appending once the first changed turn is written.
  int handle = -1;
  std::string path;
  uint64_t turns = 0;    // turn records appended
  off_t length = 0;      // bytes of whole records
  bool failed = false;   // a write failed: the journal holds the turns before it only
  bool told = false;     // the failure has been said
  std::unique_ptr<TurnSink> sink;

  bool empty() const { return ops.empty() && !whole; }
  void clear();
};

// The file's changes are written down from now on (a file just loaded).
void startturnlog(FileBlock& file);

// What the line store calls; each does nothing for a file without a log.
void turnadded(FileBlock& file, const LineRecord* record);        // just linked
void turnreplaced(FileBlock& file, const LineRecord* record);     // just given its new text
void turndeleted(FileBlock& file, int32_t at, int32_t count);     // the lines from at went
// The lines after before are about to stand in the order given.
void turnreordered(FileBlock& file, const LineRecord* before, std::span<LineRecord* const> order);
// The records moved without the line store: the turn is told by the whole text.
void turnwhole(FileBlock& file);

// Where the line's text is encoded in TurnLog::lines (and in a journal): a varint of the
// length times 2, plus 1 when a form byte follows (line break, continuation, tab
// indentation, bytes as read), the form byte, the text, and the bytes as read with their
// varint length when the form says so.
void encodeline(std::string& out, const LineRecord* record);
void putvarint(std::string& out, uint64_t value);

}  // namespace ostrel
