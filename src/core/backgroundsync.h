// Gives written data to the disk away from the editing turns: a descriptor handed over is
// synced (fdatasync) by a thread of its own, then closed, so no turn waits for the disk.
// The sync comes kDelay after the first write that asked for it, so that a run of turns
// costs one sync, and a file removed in the meantime (a journal dropped at FILE) none:
// bytes handed over reach the disk at most kDelay plus one sync after they were written.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace ostrel {

class BackgroundSync {
 public:
  static constexpr std::chrono::milliseconds kDelay{1000};

  BackgroundSync() = default;
  ~BackgroundSync();  // syncs what is handed over and not yet synced
  BackgroundSync(const BackgroundSync&) = delete;
  BackgroundSync& operator=(const BackgroundSync&) = delete;

  // Duplicates the descriptor and syncs the copy within kDelay; key names the file, so that
  // one already waiting is not synced twice.
  void hand(int handle, const std::string& key);
  // The file is gone: what waits for it is not synced.
  void cancel(const std::string& key);
  // Syncs everything handed over so far, now, and waits for it (tests, the end of a session).
  void drain();

 private:
  using Clock = std::chrono::steady_clock;
  struct Pending {
    int handle;
    std::string key;
    Clock::time_point due;
  };
  void run();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::vector<Pending> pending_;
  bool busy_ = false;
  bool stopping_ = false;
  bool draining_ = false;
  std::thread worker_;
};

}  // namespace ostrel
