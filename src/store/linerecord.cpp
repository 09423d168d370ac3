/*
 * Gives line records their memory and writes them into it. A record of up to kLargest bytes takes
 * a freed slot of its own size or else the next bytes of a mapped block; a larger one gets a
 * malloc of its own. Released small records wait on the free list for their size, while large ones
 * are freed at once. Blocks are unmapped only when the pool is destroyed, so no record may outlive
 * its pool.
 */
#include "store/linerecord.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

namespace ostrel {

LinePool::~LinePool() {
  for (const Block& block : blocks_) ::munmap(block.base, block.bytes);
  while (singles_ != nullptr) std::free(std::exchange(singles_, singles_->next));
}

bool LinePool::addblock() noexcept {
  const std::size_t bytes =
      blocks_.empty() ? kFirstBlock : std::min(blocks_.back().bytes * 2, kLargestBlock);
  void* base = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (base == MAP_FAILED) return false;
  try {
    // Listed before any cursor moves: if the list cannot grow, the mapping is undone and the pool
    // stays as it was.
    blocks_.push_back(Block{base, bytes});
  } catch (...) {
    ::munmap(base, bytes);
    return false;
  }
  reserved_ += bytes;
  cursor_ = populated_ = static_cast<char*>(base);
  // The first block fills on demand: a small file needs only a page or two of it.
  if (blocks_.size() == 1) populated_ += bytes;
  limit_ = cursor_ + bytes;
  return true;
}

void LinePool::populate() noexcept {
  const std::size_t step = std::min(kPopulateStep, static_cast<std::size_t>(limit_ - populated_));
  // Only a request: where the system cannot (before Linux 5.14), the pages
  // come one fault at a time.
#ifdef MADV_POPULATE_WRITE
  (void)::madvise(populated_, step, MADV_POPULATE_WRITE);
#endif
  // Moves on even when the request fails, so each stretch is asked for once.
  populated_ += step;
}

namespace {

// Writes a record into memory: inline in make, which runs for every line a file loads.
inline LineRecord* fillrecord(void* memory, std::string_view text, const LineForm& form, std::size_t indent) noexcept {
  const std::size_t length = indent + text.size();
  auto* record = new (memory) LineRecord;
  record->length = static_cast<uint32_t>(length);
  // An indent is mostly a few words of blanks: stored a word at a time.
  constexpr uint64_t kBlanks = 0x2020202020202020u;
  // An indent of 13 takes one word of 8 blanks here and 5 single blanks below.
  std::size_t filled = 0;
  for (; filled + sizeof kBlanks <= indent; filled += sizeof kBlanks) {
    std::memcpy(record->data() + filled, &kBlanks, sizeof kBlanks);
  }
  if (filled < indent) std::memset(record->data() + filled, ' ', indent - filled);
  if (!text.empty()) std::memcpy(record->data() + indent, text.data(), text.size());
  record->data()[length] = '\0';
  record->linebreak = static_cast<uint32_t>(form.linebreak);
  record->continues = form.continues ? 1 : 0;
  record->tabindent = form.tabindent ? 1 : 0;
  record->hasraw = form.hasraw ? 1 : 0;
  // The changed flag is kept only along with raw bytes.
  record->changed = form.hasraw && form.changed ? 1 : 0;
  if (form.hasraw) {
    const auto rawlength = static_cast<uint32_t>(form.raw.size());
    char* at = record->data() + length + 1;
    // The raw length follows the text's closing zero at whatever alignment that leaves, hence
    // memcpy instead of an assignment.
    std::memcpy(at, &rawlength, sizeof rawlength);
    if (rawlength > 0) std::memcpy(at + sizeof rawlength, form.raw.data(), rawlength);
  }
  return record;
}

}  // namespace

LineRecord* LinePool::make(std::string_view text, const LineForm& form, std::size_t indent) noexcept {
  if (text.size() > LineRecord::kLongest - std::min(indent, LineRecord::kLongest) || form.raw.size() > UINT32_MAX) {
    return nullptr;
  }
  const std::size_t length = indent + text.size();
  const std::size_t bytes = recordbytes(length, form.hasraw, form.raw.size());
  void* memory = nullptr;
  if (bytes > kLargest) {
    auto* single = static_cast<Single*>(std::malloc(sizeof(Single) + bytes));
    if (single == nullptr) return nullptr;
    // Linked both ways, so that release can unlink it without a search.
    single->previous = nullptr;
    single->next = singles_;
    if (singles_ != nullptr) singles_->previous = single;
    singles_ = single;
    memory = single + 1;
    reserved_ += bytes;
  } else if (FreeSlot* slot = free_[bytes / kGrain]) {
    free_[bytes / kGrain] = slot->next;
    memory = slot;
  } else {
    // The unused tail of the old block is given up when a new one is added.
    if (cursor_ == nullptr || static_cast<std::size_t>(limit_ - cursor_) < bytes) {
      if (!addblock()) return nullptr;
    }
    if (cursor_ + bytes > populated_) populate();
    memory = cursor_;
    cursor_ += bytes;
  }
  ++live_;
  return fillrecord(memory, text, form, indent);
}

// For memory the caller provides: the pool does not count the record, and the caller must have
// made room for text, indent and raw bytes.
LineRecord* LinePool::fill(void* memory, std::string_view text, const LineForm& form, std::size_t indent) noexcept {
  return fillrecord(memory, text, form, indent);
}

void LinePool::release(LineRecord* record) noexcept {
  if (record == nullptr || abandoned_) return;
  // Computed from the record, so it must come before the destructor and still equal the size make
  // reserved; otherwise the slot would join the wrong list.
  const std::size_t bytes = recordbytes(record);
  record->~LineRecord();
  --live_;
  if (bytes > kLargest) {
    reserved_ -= bytes;
    Single* single = reinterpret_cast<Single*>(record) - 1;
    if (single->previous != nullptr) single->previous->next = single->next;
    if (single->next != nullptr) single->next->previous = single->previous;
    if (singles_ == single) singles_ = single->next;
    std::free(single);
    return;
  }
  // The link overwrites the dead record's own bytes, and the slot released last is reused first.
  auto* slot = reinterpret_cast<FreeSlot*>(record);
  slot->next = free_[bytes / kGrain];
  free_[bytes / kGrain] = slot;
}

}  // namespace ostrel
