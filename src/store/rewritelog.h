// What the undo journal keeps of lines written over in place: for each
// rewrite only the bytes of the record that differ, so that a change of
// every line of a large file keeps a few bytes a line instead of every old
// text whole.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace ostrel {

struct LineRecord;

// The entries of one step, in blocks that grow with the step (a step of one
// typed line takes little). An entry holds where its record lies (as the
// distance from the record of the entry before it in the same run, mostly a
// byte or two), the other length and form bits when they differ, where the
// differing bytes begin, their count and the bytes, and its own size at its
// end, so that a run can be read from the back. Swapping an entry with its
// record takes the rewrite back and turns the entry into what puts it again.
//
// A position is a block number times kBlockLargest plus an offset; a run is
// the entries of one op, known by its first and last record and the position
// after its last entry.
class RewriteLog {
 public:
  static constexpr std::size_t kBlockLargest = std::size_t{1} << 20;

  RewriteLog() = default;
  RewriteLog(RewriteLog&&) noexcept = default;
  RewriteLog& operator=(RewriteLog&&) noexcept = default;
  RewriteLog(const RewriteLog&) = delete;
  RewriteLog& operator=(const RewriteLog&) = delete;

  // Writes the text and form of made (a record made aside, of the same bytes
  // as the record; its unused end is made the record's) over the record, and
  // keeps the bytes it had as an entry after previous (the run's last
  // record; the record itself for a new run). False, with nothing changed,
  // when no memory is left for the entry.
  bool rewrite(LineRecord* record, LineRecord& made, const LineRecord* previous);

  // Swaps the run's count entries with their records: from the last back to
  // the first (the same record may have been rewritten twice in a row), or
  // from the first on.
  void swaprun(std::size_t end, std::size_t count, LineRecord* first, LineRecord* last, bool backward);

  // The position after the last entry; the position count entries before the
  // given one; the log from the position on forgotten.
  std::size_t end() const;
  std::size_t back(std::size_t position, std::size_t count) const;
  void cut(std::size_t position);

  // The memory of the blocks.
  std::size_t bytes() const { return bytes_; }

 private:
  struct Block {
    std::unique_ptr<char[]> bytes;
    std::size_t size = 0;
    std::size_t used = 0;
  };
  char* reserve(std::size_t size);

  std::vector<Block> blocks_;
  std::size_t bytes_ = 0;
};

}  // namespace ostrel
