#include "store/linerecord.h"

#include <sys/mman.h>

#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

namespace ostrel {

namespace {

// A new block is filled with records one after another: its pages are asked
// for in one call rather than one fault at a time. Where the system cannot,
// the faults come as before.
void populate(void* block) {
#ifdef MADV_POPULATE_WRITE
  constexpr std::uintptr_t kPage = 4096;
  const auto start = (reinterpret_cast<std::uintptr_t>(block) + kPage - 1) & ~(kPage - 1);
  const auto end = (reinterpret_cast<std::uintptr_t>(block) + (std::size_t{1} << 20)) & ~(kPage - 1);
  if (end > start) ::madvise(reinterpret_cast<void*>(start), end - start, MADV_POPULATE_WRITE);
#else
  (void)block;
#endif
}

}  // namespace

LinePool::~LinePool() {
  for (void* block : blocks_) std::free(block);
  while (singles_ != nullptr) std::free(std::exchange(singles_, singles_->next));
}

LineRecord* LinePool::make(std::string_view text) noexcept {
  const std::size_t bytes = recordbytes(text.size());
  void* memory = nullptr;
  if (bytes > kLargest) {
    auto* single = static_cast<Single*>(std::malloc(sizeof(Single) + bytes));
    if (single == nullptr) return nullptr;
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
    if (cursor_ == nullptr || static_cast<std::size_t>(limit_ - cursor_) < bytes) {
      void* block = std::malloc(kBlockSize);
      if (block == nullptr) return nullptr;
      populate(block);
      try {
        blocks_.push_back(block);
      } catch (...) {
        std::free(block);
        return nullptr;
      }
      reserved_ += kBlockSize;
      cursor_ = static_cast<char*>(block);
      limit_ = cursor_ + kBlockSize;
    }
    memory = cursor_;
    cursor_ += bytes;
  }
  auto* record = new (memory) LineRecord;
  record->length = static_cast<uint32_t>(text.size());
  if (!text.empty()) std::memcpy(record->data(), text.data(), text.size());
  record->data()[text.size()] = '\0';
  ++live_;
  return record;
}

void LinePool::release(LineRecord* record) noexcept {
  if (record == nullptr) return;
  const std::size_t bytes = recordbytes(record->length);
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
  auto* slot = reinterpret_cast<FreeSlot*>(record);
  slot->next = free_[bytes / kGrain];
  free_[bytes / kGrain] = slot;
}

}  // namespace ostrel
