/*
 * Queues duplicated descriptors and has one worker thread sync and close them when they fall due.
 * hand starts the thread at first need, cancel withdraws waiting entries, and drain and the
 * destructor make the worker ignore due times. The queue and the flags are guarded by mutex_,
 * which the worker releases during its disk calls.
 */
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
  // The waiting entry keeps its first due time, so steady writing cannot put the sync off. An
  // entry already taken by the worker no longer counts, so later writes are queued anew.
  if (waiting) return;
  // The copy stays open even if the caller closes its own descriptor.
  const int copy = ::dup(handle);
  if (copy < 0) {
    lock.unlock();
    ::fdatasync(handle);  // no descriptor to spare: synced here, late rather than never
    return;
  }
  pending_.push_back({copy, key, Clock::now() + kDelay});
  if (!worker_.joinable()) worker_ = std::thread([this] { run(); });
  lock.unlock();
  wake_.notify_one();
}

void BackgroundSync::cancel(const std::string& key) {
  std::lock_guard<std::mutex> lock(mutex_);
  std::erase_if(pending_, [&](const Pending& p) {
    if (p.key != key) return false;
    ::close(p.handle);
    return true;
  });
}

void BackgroundSync::drain() {
  std::unique_lock<std::mutex> lock(mutex_);
  if (!worker_.joinable()) return;
  draining_ = true;
  wake_.notify_all();
  idle_.wait(lock, [this] { return pending_.empty() && !busy_; });
  draining_ = false;
}

void BackgroundSync::run() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    if (pending_.empty()) {
      // Stops only on an empty queue, so the join in the destructor waits for the remaining syncs.
      if (stopping_) return;
      wake_.wait(lock, [this] { return stopping_ || !pending_.empty(); });
      continue;
    }
    const auto earliest = std::min_element(pending_.begin(), pending_.end(),
                                           [](const Pending& a, const Pending& b) { return a.due < b.due; });
    const Clock::time_point due = earliest->due;
    if (!stopping_ && !draining_ && Clock::now() < due) {
      // New entries need not end this wait: the delay is constant, so they are never due earlier.
      wake_.wait_until(lock, due, [this] { return stopping_ || draining_; });
      continue;
    }
    std::vector<Pending> batch;
    const Clock::time_point now = Clock::now();
    std::erase_if(pending_, [&](Pending& p) {
      if (!stopping_ && !draining_ && p.due > now) return false;
      batch.push_back(p);
      return true;
    });
    // Set under the lock that emptied the queue; otherwise drain could return before the batch is
    // synced.
    busy_ = true;
    lock.unlock();
    for (const Pending& item : batch) {
      ::fdatasync(item.handle);
      ::close(item.handle);
    }
    lock.lock();
    busy_ = false;
    idle_.notify_all();
  }
}

}  // namespace ostrel
