// One line of a file in memory, and the allocator that carves line records
// out of large blocks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "store/lineend.h"

namespace ostrel {

// What a line keeps of its form on disk besides its text, so that a line the
// user never changed is written back as it was read.
struct LineForm {
  LineBreak linebreak = LineBreak::File;
  bool continues = false;   // a piece that continues the line before it on disk
  bool tabindent = false;   // its indentation held tabs when it was read
  bool hasraw = false;      // raw holds the bytes it was read as
  std::string_view raw;     // only kept where they differ from what the text writes
  // With raw: the text was changed since it was read. raw is then what it was read as, and
  // the line is written as those bytes where its text did not change (files/keptbytes.h).
  bool changed = false;
};

// A line record and its text live in one allocation: the fields, then the
// bytes of the text and a NUL, then (only for a line whose bytes on disk
// differ from what its text writes) the length and bytes it was read as. The
// text may itself hold NUL bytes; its length is kept, so nothing is lost
// between loading and saving. Replacing a line makes a new record, except
// while the file keeps an undo journal: a new text that takes the same bytes
// in the pool is then written over the record's own, and the journal keeps
// the bytes that differ (store/journal.h). Either way the caller goes on with
// the record replaceline gives back; the one it gave is not to be read again.
//
// A record does not carry its line number as such: a change near the top of
// a file would then have to renumber the rest of it. It carries its place,
// which the file's numbering keeps (store/linenumbers.h) and which only that
// numbering reads: the line's number counted from Top-of-File, its distance
// from End-of-File, or not known yet. Ask linenumber() for a line's number.
struct LineRecord {
  static constexpr std::size_t kLongest = (std::size_t{1} << 25) - 1;  // the longest text a record holds

  LineRecord* next = nullptr;
  LineRecord* previous = nullptr;
  uint32_t length : 25 = 0;
  uint32_t changed : 1 = 0;     // only with hasraw: the text is no longer what raw shows
  uint32_t linebreak : 3 = 0;   // a LineBreak
  uint32_t continues : 1 = 0;
  uint32_t tabindent : 1 = 0;
  uint32_t hasraw : 1 = 0;

  const char* data() const { return reinterpret_cast<const char*>(this + 1); }
  char* data() { return reinterpret_cast<char*>(this + 1); }
  std::string_view text() const { return {data(), length}; }
  LineBreak linebreakkind() const { return static_cast<LineBreak>(linebreak); }
  // The bytes the line was read as; only meaningful when hasraw is set.
  std::string_view raw() const {
    if (!hasraw) return {};
    uint32_t rawlength = 0;
    std::memcpy(&rawlength, data() + length + 1, sizeof rawlength);
    return {data() + length + 1 + sizeof rawlength, rawlength};
  }
  LineForm form() const {
    return {linebreakkind(), continues != 0, tabindent != 0, hasraw != 0, raw(), changed != 0};
  }

 private:
  friend struct LinePlaces;
  // Brought up to date when a number is asked for, also through a const
  // record: it is a cache of where the line stands.
  mutable int32_t place_ = 0;
};
static_assert(sizeof(LineRecord) == 24, "the record header is three words");

// Allocator for line records. Records up to a size limit are carved from
// large blocks in size classes of 8 bytes; a freed record goes onto the free
// list of its class and is reused by the next record of its class. Larger
// records are allocated singly, chained so that the pool knows them. When the
// pool goes, every record it gave out goes with it.
//
// The blocks are mapped from the system and grow from 1 MiB to 8 MiB, so that
// a small file costs little and a large one few mappings. The first block's
// pages come one fault at a time as records reach them, so that a small file
// touches only the pages it uses. From the second block on the pages are
// asked for a megabyte at a time just before records reach them, in one call,
// instead of one page fault for every 4 KiB that the first record written
// there would take: a large file's load spent about a quarter of its time in
// those faults.
//
// When the program ends, every file is saved or abandoned: abandon() lets
// the pool go whole, and release() then returns at once, so that nobody walks
// millions of records (in whatever order an edit left them) to free them one
// by one just before their memory goes back to the system in a few calls.
class LinePool {
 public:
  LinePool() = default;
  LinePool(const LinePool&) = delete;
  LinePool& operator=(const LinePool&) = delete;
  ~LinePool();

  // A new record holding indent blanks and a copy of the text, and the form
  // (its raw bytes copied too), unlinked; nullptr when memory is
  // exhausted or the text is longer than a record holds.
  LineRecord* make(std::string_view text, const LineForm& form = {}, std::size_t indent = 0) noexcept;
  void release(LineRecord* record) noexcept;

  // From now on records are not freed one by one: they go with the pool.
  void abandon() noexcept { abandoned_ = true; }
  bool abandoned() const { return abandoned_; }

  // The bytes a record of the text and form takes from the pool, and whether
  // the pool carves it from its blocks (a record that is not carved is
  // allocated singly). Records that take the same carved bytes may be written
  // over one another.
  static std::size_t recordbytes(std::size_t length, bool hasraw, std::size_t rawlength) {
    const std::size_t rawbytes = hasraw ? sizeof(uint32_t) + rawlength : 0;
    return (sizeof(LineRecord) + length + 1 + rawbytes + kGrain - 1) / kGrain * kGrain;
  }
  static std::size_t recordbytes(const LineRecord* record) {
    return recordbytes(record->length, record->hasraw != 0, record->raw().size());
  }
  static constexpr bool carved(std::size_t bytes) { return bytes <= kLargest; }
  static constexpr std::size_t kCarvedLargest = 1024;
  // Makes the record in memory of recordbytes() bytes, unlinked: the fields,
  // indent blanks, the text, its NUL and the raw bytes. The text and the raw
  // bytes must not lie in that memory.
  static LineRecord* fill(void* memory, std::string_view text, const LineForm& form, std::size_t indent) noexcept;

  // Bytes handed out for records, the unused ends of blocks left behind
  // included; the untouched rest of the newest block is not counted.
  std::size_t reservedbytes() const { return reserved_ - static_cast<std::size_t>(limit_ - cursor_); }
  // Records alive now.
  std::size_t livecount() const { return live_; }

 private:
  static constexpr std::size_t kGrain = 8;
  static constexpr std::size_t kLargest = kCarvedLargest;  // bigger records are single allocations
  static constexpr std::size_t kFirstBlock = std::size_t{1} << 20;
  static constexpr std::size_t kLargestBlock = std::size_t{8} << 20;
  static constexpr std::size_t kPopulateStep = std::size_t{1} << 20;

  bool addblock() noexcept;
  void populate() noexcept;

  struct FreeSlot { FreeSlot* next; };
  // The link in front of a single allocation.
  struct Single {
    Single* previous;
    Single* next;
  };
  static_assert(sizeof(Single) % alignof(LineRecord) == 0);
  struct Block {
    void* base;
    std::size_t bytes;
  };
  FreeSlot* free_[kLargest / kGrain + 1] = {};
  Single* singles_ = nullptr;
  std::vector<Block> blocks_;
  char* cursor_ = nullptr;
  char* limit_ = nullptr;
  char* populated_ = nullptr;   // the newest block's pages up to here are in place
  std::size_t reserved_ = 0;
  std::size_t live_ = 0;
  bool abandoned_ = false;
};

}  // namespace ostrel
