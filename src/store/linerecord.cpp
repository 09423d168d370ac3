#include "store/linerecord.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace ostrel {

LinePool::~LinePool() {
  for (void* block : blocks_) std::free(block);
}

LineRecord* LinePool::make(std::string_view text) noexcept {
  const std::size_t bytes = recordbytes(text.size());
  void* memory = nullptr;
  if (bytes > kLargest) {
    memory = std::malloc(bytes);
    if (memory == nullptr) return nullptr;
    reserved_ += bytes;
  } else if (FreeSlot* slot = free_[bytes / kGrain]) {
    free_[bytes / kGrain] = slot->next;
    memory = slot;
  } else {
    if (cursor_ == nullptr || static_cast<std::size_t>(limit_ - cursor_) < bytes) {
      void* block = std::malloc(kBlockSize);
      if (block == nullptr) return nullptr;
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
    std::free(record);
    return;
  }
  auto* slot = reinterpret_cast<FreeSlot*>(record);
  slot->next = free_[bytes / kGrain];
  free_[bytes / kGrain] = slot;
}

}  // namespace ostrel
