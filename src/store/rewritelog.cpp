#include "store/rewritelog.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>

#include "core/trymake.h"
#include "store/linerecord.h"

namespace ostrel {

namespace {

constexpr std::size_t kFirstBlock = 256;
constexpr std::size_t kPopulateFrom = std::size_t{64} << 10;
constexpr std::size_t kGrain = 8;  // records lie on 8-byte boundaries: distances are kept in grains
static_assert(alignof(LineRecord) == kGrain);
constexpr std::size_t kLongestEntry = 10 + sizeof(uint32_t) + 3 + 3 + LinePool::kCarvedLargest + 2;
static_assert(kLongestEntry <= RewriteLog::kBlockLargest && kLongestEntry < 0x8000);

// Asks for the pages of a large block in one call, instead of one page
// fault for every 4 KiB the entries reach: a change of every line of a large
// file fills megabytes. Only a request; where the system cannot, the pages
// come one fault at a time.
void populate(char* bytes, std::size_t size) {
  const auto page = static_cast<uintptr_t>(::sysconf(_SC_PAGESIZE));
  const uintptr_t first = (reinterpret_cast<uintptr_t>(bytes) + page - 1) / page * page;
  const uintptr_t end = (reinterpret_cast<uintptr_t>(bytes) + size) / page * page;
#ifdef MADV_POPULATE_WRITE
  if (end > first) (void)::madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE);
#else
  (void)first;
  (void)end;
#endif
}

// The record's length and form bits in one word.
uint32_t headerof(const LineRecord& record) {
  return record.length | record.changed << 25 | record.linebreak << 26 | record.continues << 29 |
         record.tabindent << 30 | record.hasraw << 31;
}

void setheader(LineRecord& record, uint32_t header) {
  record.length = header & LineRecord::kLongest;
  record.changed = (header >> 25) & 1;
  record.linebreak = (header >> 26) & 7;
  record.continues = (header >> 29) & 1;
  record.tabindent = (header >> 30) & 1;
  record.hasraw = (header >> 31) & 1;
}

std::size_t varintsize(uint64_t value) {
  std::size_t size = 1;
  for (; value >= 0x80; value >>= 7) ++size;
  return size;
}

char* putvarint(char* at, uint64_t value) {
  for (; value >= 0x80; value >>= 7) *at++ = static_cast<char>(value | 0x80);
  *at++ = static_cast<char>(value);
  return at;
}

uint64_t getvarint(const char*& at) {
  uint64_t value = 0;
  for (int shift = 0;; shift += 7) {
    const auto byte = static_cast<uint8_t>(*at++);
    value |= static_cast<uint64_t>(byte & 0x7f) << shift;
    if ((byte & 0x80) == 0) return value;
  }
}

uint64_t zigzag(int64_t value) { return (static_cast<uint64_t>(value) << 1) ^ static_cast<uint64_t>(value >> 63); }
int64_t unzigzag(uint64_t value) { return static_cast<int64_t>(value >> 1) ^ -static_cast<int64_t>(value & 1); }

// An entry's size from the size of what comes before its size: one byte
// when that is small, two otherwise.
std::size_t entrysize(std::size_t body) { return body + (body + 1 < 0x80 ? 1 : 2); }

char* putsize(char* at, std::size_t size) {
  if (size < 0x80) {
    *at++ = static_cast<char>(size);
  } else {
    *at++ = static_cast<char>(size & 0xff);
    *at++ = static_cast<char>(0x80 | size >> 8);
  }
  return at;
}

// The size of the entry that ends at end.
std::size_t sizebefore(const char* end) {
  const auto last = static_cast<uint8_t>(end[-1]);
  if ((last & 0x80) == 0) return last;
  return static_cast<std::size_t>(last & 0x7f) << 8 | static_cast<uint8_t>(end[-2]);
}

// Where two spans of whole words begin and end to differ; an empty range
// when they are the same. Compared a word at a time: a change of every line
// of a large file compares all of them.
std::pair<std::size_t, std::size_t> differing(const char* was, const char* now, std::size_t span) {
  static_assert(std::endian::native == std::endian::little);
  constexpr std::size_t kWord = sizeof(uint64_t);
  auto word = [](const char* at) {
    uint64_t value = 0;
    std::memcpy(&value, at, sizeof value);
    return value;
  };
  std::size_t at = 0;
  uint64_t bits = 0;
  for (; at < span; at += kWord) {
    bits = word(was + at) ^ word(now + at);
    if (bits != 0) break;
  }
  if (at == span) return {0, 0};
  const std::size_t first = at + static_cast<std::size_t>(std::countr_zero(bits)) / 8;
  std::size_t end = span;
  for (; end > at; end -= kWord) {
    bits = word(was + end - kWord) ^ word(now + end - kWord);
    if (bits != 0) break;
  }
  return {first, end - static_cast<std::size_t>(std::countl_zero(bits)) / 8};
}

// What an entry says, read from its start; bytes points into the entry, so
// that a swap writes the record's bytes there.
struct Entry {
  int64_t distance = 0;  // in grains, from the record of the entry before
  char* header = nullptr;  // the other length and form bits, or nullptr when they are the same
  std::size_t at = 0;
  std::size_t count = 0;
  char* bytes = nullptr;
  std::size_t size = 0;
};

Entry readentry(char* start) {
  Entry entry;
  const char* at = start;
  const uint64_t lead = getvarint(at);
  entry.distance = unzigzag(lead >> 1);
  if ((lead & 1) != 0) {
    entry.header = start + (at - start);
    at += sizeof(uint32_t);
  }
  entry.at = static_cast<std::size_t>(getvarint(at));
  entry.count = static_cast<std::size_t>(getvarint(at));
  entry.bytes = start + (at - start);
  entry.size = entrysize(static_cast<std::size_t>(at - start) + entry.count);
  return entry;
}

LineRecord* movedby(LineRecord* record, int64_t grains) {
  return reinterpret_cast<LineRecord*>(reinterpret_cast<uintptr_t>(record) +
                                       static_cast<uintptr_t>(grains) * kGrain);
}

void swapentry(const Entry& entry, LineRecord* record) {
  if (entry.header != nullptr) {
    uint32_t other = 0;
    std::memcpy(&other, entry.header, sizeof other);
    const uint32_t now = headerof(*record);
    std::memcpy(entry.header, &now, sizeof now);
    setheader(*record, other);
  }
  std::swap_ranges(entry.bytes, entry.bytes + entry.count, record->data() + entry.at);
}

}  // namespace

char* RewriteLog::reserve(std::size_t size) {
  if (blocks_.empty() || blocks_.back().size - blocks_.back().used < size) {
    const std::size_t last = blocks_.empty() ? 0 : blocks_.back().size;
    Block block;
    block.size = std::max(size, std::clamp(last * 2, kFirstBlock, kBlockLargest));
    block.bytes = trymakearray<char>(block.size);
    if (!block.bytes) return nullptr;
    if (block.size >= kPopulateFrom) populate(block.bytes.get(), block.size);
    try {
      blocks_.push_back(std::move(block));
    } catch (...) {
      return nullptr;
    }
    bytes_ += blocks_.back().size;
  }
  Block& block = blocks_.back();
  char* entry = block.bytes.get() + block.used;
  block.used += size;
  return entry;
}

bool RewriteLog::rewrite(LineRecord* record, LineRecord& made, const LineRecord* previous) {
  const std::size_t span = LinePool::recordbytes(record) - sizeof(LineRecord);  // whole words
  // Past its end made holds what the record holds: only the bytes that differ count.
  const std::size_t filled = made.length + 1 + (made.hasraw ? sizeof(uint32_t) + made.raw().size() : 0);
  std::memcpy(made.data() + filled, record->data() + filled, span - filled);
  const auto [at, end] = differing(record->data(), made.data(), span);
  const std::size_t count = end - at;
  const uint32_t header = headerof(*record);
  const bool headerchanged = header != headerof(made);
  const auto distance = static_cast<int64_t>(reinterpret_cast<uintptr_t>(record) -
                                             reinterpret_cast<uintptr_t>(previous)) / static_cast<int64_t>(kGrain);
  const uint64_t lead = zigzag(distance) << 1 | (headerchanged ? 1 : 0);
  const std::size_t body =
      varintsize(lead) + (headerchanged ? sizeof header : 0) + varintsize(at) + varintsize(count) + count;
  const std::size_t size = entrysize(body);
  char* entry = reserve(size);
  if (entry == nullptr) return false;
  char* put = putvarint(entry, lead);
  if (headerchanged) {
    std::memcpy(put, &header, sizeof header);
    put += sizeof header;
  }
  put = putvarint(put, at);
  put = putvarint(put, count);
  std::memcpy(put, record->data() + at, count);
  putsize(put + count, size);
  std::memcpy(record->data() + at, made.data() + at, count);
  setheader(*record, headerof(made));
  return true;
}

std::size_t RewriteLog::end() const {
  return blocks_.empty() ? 0 : (blocks_.size() - 1) * kBlockLargest + blocks_.back().used;
}

std::size_t RewriteLog::back(std::size_t position, std::size_t count) const {
  std::size_t block = position / kBlockLargest;
  std::size_t offset = position % kBlockLargest;
  for (; count > 0; --count) {
    if (offset == 0) offset = blocks_[--block].used;
    offset -= sizebefore(blocks_[block].bytes.get() + offset);
  }
  return block * kBlockLargest + offset;
}

void RewriteLog::swaprun(std::size_t end, std::size_t count, LineRecord* first, LineRecord* last, bool backward) {
  if (backward) {
    std::size_t block = end / kBlockLargest;
    std::size_t offset = end % kBlockLargest;
    LineRecord* record = last;
    for (std::size_t i = 0; i < count; ++i) {
      if (offset == 0) offset = blocks_[--block].used;
      offset -= sizebefore(blocks_[block].bytes.get() + offset);
      const Entry entry = readentry(blocks_[block].bytes.get() + offset);
      swapentry(entry, record);
      record = movedby(record, -entry.distance);
    }
    return;
  }
  const std::size_t start = back(end, count);
  std::size_t block = start / kBlockLargest;
  std::size_t offset = start % kBlockLargest;
  LineRecord* record = first;
  for (std::size_t i = 0; i < count; ++i) {
    if (offset == blocks_[block].used) {
      ++block;
      offset = 0;
    }
    const Entry entry = readentry(blocks_[block].bytes.get() + offset);
    record = movedby(record, entry.distance);
    swapentry(entry, record);
    offset += entry.size;
  }
}

void RewriteLog::cut(std::size_t position) {
  const std::size_t block = position / kBlockLargest;
  if (block >= blocks_.size()) return;
  for (std::size_t i = block + 1; i < blocks_.size(); ++i) bytes_ -= blocks_[i].size;
  blocks_.resize(block + 1);
  blocks_.back().used = position % kBlockLargest;
}

}  // namespace ostrel
