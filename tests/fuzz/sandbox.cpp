#include "sandbox.h"

#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <stdlib.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

namespace ostrel::fuzz {

namespace {

constexpr uid_t kNobody = 65534;
constexpr gid_t kNogroup = 65534;

bool writetext(const char* path, const std::string& text) {
  const int handle = ::open(path, O_WRONLY | O_CLOEXEC);
  if (handle < 0) return false;
  const bool written = ::write(handle, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  ::close(handle);
  return written;
}

// The mount points in order, the escapes of the mount table undone.
std::vector<std::string> mountpoints() {
  std::vector<std::string> points;
  std::ifstream table("/proc/self/mountinfo");
  std::string line;
  while (std::getline(table, line)) {
    std::istringstream fields(line);
    std::string id, parent, device, root, point;
    fields >> id >> parent >> device >> root >> point;
    std::string plain;
    for (std::size_t i = 0; i < point.size(); ++i) {
      if (point[i] == '\\' && i + 3 < point.size()) {
        plain += static_cast<char>(std::stoi(point.substr(i + 1, 3), nullptr, 8));
        i += 3;
      } else {
        plain += point[i];
      }
    }
    points.push_back(plain);
  }
  return points;
}

std::string failure(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

// Inside the fuzzer's work directory when there is one, so that it goes with it.
bool makescratch(std::string& path) {
  const char* work = std::getenv("OSTREL_FUZZ_WORK");
  std::string pattern = std::string(work != nullptr && *work != '\0' ? work : "/tmp") + "/ostrel-fuzz-XXXXXX";
  if (::mkdtemp(pattern.data()) == nullptr) return false;
  path = pattern;
  return true;
}

void pointhome(const std::string& scratch) {
  ::setenv("HOME", (scratch + "/home").c_str(), 1);
  ::setenv("XDG_CONFIG_HOME", (scratch + "/home/.config").c_str(), 1);
  ::setenv("XDG_STATE_HOME", (scratch + "/home/.state").c_str(), 1);
  ::mkdir((scratch + "/home").c_str(), 0777);
}

}  // namespace

bool enterscratch() {
  std::string scratch;
  if (!makescratch(scratch) || ::chdir(scratch.c_str()) != 0) return false;
  pointhome(scratch);
  return true;
}

bool entersandbox(std::string& reason) {
  std::string scratch;
  if (!makescratch(scratch)) {
    reason = failure("no scratch directory");
    return false;
  }
  const char* workvariable = std::getenv("OSTREL_FUZZ_WORK");
  const std::string work = workvariable != nullptr ? workvariable : "";
  const bool root = ::geteuid() == 0;
  const uid_t uid = ::geteuid();
  const gid_t gid = ::getegid();
  if (::unshare(root ? CLONE_NEWNS : CLONE_NEWUSER | CLONE_NEWNS) != 0) {
    reason = failure("no mount namespace");
    return false;
  }
  if (!root && (!writetext("/proc/self/setgroups", "deny") ||
                !writetext("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
                !writetext("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1"))) {
    reason = failure("no user mapping");
    return false;
  }
  if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
    reason = failure("mounts cannot be made private");
    return false;
  }
  // The two writable places become mounts of their own, so that they are passed over below;
  // the scratch directory may lie in the work directory, so that one comes first.
  if ((!work.empty() && ::mount(work.c_str(), work.c_str(), nullptr, MS_BIND, nullptr) != 0) ||
      ::mount("ostrel-fuzz", scratch.c_str(), "tmpfs", 0, "size=64m,mode=0777") != 0) {
    reason = failure("the writable places cannot be mounted");
    return false;
  }
  for (const std::string& point : mountpoints()) {
    if (point == scratch || point == work) continue;
    // Mounts this namespace may not change (locked in a user namespace) stay as they are,
    // which the user's own rights then guard.
    ::mount(nullptr, point.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr);
  }
  if (::chdir(scratch.c_str()) != 0) {
    reason = failure("the scratch directory cannot be entered");
    return false;
  }
  pointhome(scratch);
  if (root) {
    if (::setgroups(0, nullptr) != 0 || ::setgid(kNogroup) != 0 || ::setuid(kNobody) != 0) {
      reason = failure("root cannot become nobody");
      return false;
    }
    // The leak checker stops the process's threads through the tracing interface, which a
    // process that changed its user may not use unless it says so.
    ::prctl(PR_SET_DUMPABLE, 1);
  }
  // A last look: nothing outside the two places can be written, and the scratch can.
  if (::access("/tmp", W_OK) == 0 || ::access("/", W_OK) == 0) {
    reason = "the file systems are still writable";
    return false;
  }
  if (::access(".", W_OK) != 0) {
    reason = failure("the scratch directory cannot be written");
    return false;
  }
  return true;
}

}  // namespace ostrel::fuzz
