// Gives written data to the disk away from the editing turns: a descriptor handed over is
// synced (fdatasync) by a thread of its own, then closed, so no turn waits for the disk.
// Syncs follow one another at most every kInterval, so a turn's bytes reach the disk at
// most that long plus one sync after they were written, however fast turns come.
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
  static constexpr std::chrono::milliseconds kInterval{200};

  BackgroundSync() = default;
  ~BackgroundSync();  // syncs what is handed over and not yet synced
  BackgroundSync(const BackgroundSync&) = delete;
  BackgroundSync& operator=(const BackgroundSync&) = delete;

  // Duplicates the descriptor and syncs the copy soon; key names the file, so that one
  // already waiting is not synced twice.
  void hand(int handle, const std::string& key);
  // Waits until everything handed over so far is synced (tests, the end of a session).
  void drain();

 private:
  struct Pending {
    int handle;
    std::string key;
  };
  void run();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::vector<Pending> pending_;
  bool busy_ = false;
  bool stopping_ = false;
  std::thread worker_;
};

}  // namespace ostrel
