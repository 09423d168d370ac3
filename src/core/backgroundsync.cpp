#include "core/backgroundsync.h"

#include <unistd.h>

#include <algorithm>

namespace ostrel {

BackgroundSync::~BackgroundSync() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
  for (const Pending& item : pending_) {
    ::fdatasync(item.handle);
    ::close(item.handle);
  }
}

void BackgroundSync::hand(int handle, const std::string& key) {
  std::unique_lock<std::mutex> lock(mutex_);
  const bool waiting = std::any_of(pending_.begin(), pending_.end(), [&](const Pending& p) { return p.key == key; });
  if (waiting) return;
  const int copy = ::dup(handle);
  if (copy < 0) {
    lock.unlock();
    ::fdatasync(handle);  // no descriptor to spare: synced here, late rather than never
    return;
  }
  pending_.push_back({copy, key});
  if (!worker_.joinable()) worker_ = std::thread([this] { run(); });
  lock.unlock();
  wake_.notify_one();
}

void BackgroundSync::drain() {
  std::unique_lock<std::mutex> lock(mutex_);
  idle_.wait(lock, [this] { return (pending_.empty() && !busy_) || !worker_.joinable(); });
}

void BackgroundSync::run() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !pending_.empty(); });
    if (pending_.empty()) return;
    std::vector<Pending> batch;
    batch.swap(pending_);
    busy_ = true;
    lock.unlock();
    for (const Pending& item : batch) {
      ::fdatasync(item.handle);
      ::close(item.handle);
    }
    lock.lock();
    busy_ = false;
    idle_.notify_all();
    if (stopping_) continue;
    wake_.wait_for(lock, kInterval, [this] { return stopping_; });
  }
}

}  // namespace ostrel
