#include "files/exchangefile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "files/ioblock.h"

namespace ostrel {

namespace {

constexpr mode_t kPrivate = 0600;

// Why a file found under the exchange name must not be used; empty when it may. Lines are
// only read from a regular file of the user's; they are only written into one that no one
// else may read or write, and that is no other name of another file (a hard link planted
// under the name would have the PUT lines written into that file).
std::string refusalreason(const struct stat& info, bool writing) {
  if (!S_ISREG(info.st_mode)) return "it is not a regular file";
  if (info.st_uid != ::geteuid()) return "another user owns it";
  if (writing && info.st_nlink > 1) return "it has other links";
  if (writing && (info.st_mode & 077) != 0) {
    char mode[8];
    std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(info.st_mode & 07777));
    return std::string("its mode ") + mode + " lets others in";
  }
  return {};
}

std::string refusaltext(std::string_view name, const std::string& reason) {
  return "Exchange file " + std::string(name) + " refused: " + reason;
}

void refusal(IoBlock& block, const std::string& reason) {
  block.status = io::kOpenOutput;
  block.syserror = EPERM;
  block.text = refusaltext(block.name, reason);
}

}  // namespace

void openexchangeout(IoBlock& block) {
  block.status = io::kGood;
  // Not truncated on opening: a file that turns out to be refused keeps every byte.
  const int handle = ::open(block.name.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, kPrivate);
  if (handle < 0) {
    const int error = errno;
    failopenoutput(block, error);
    return;
  }
  struct stat info {};
  if (::fstat(handle, &info) != 0) {
    const int error = errno;
    ::close(handle);
    failopenoutput(block, error);
    return;
  }
  if (const std::string reason = refusalreason(info, true); !reason.empty()) {
    ::close(handle);
    refusal(block, reason);
    return;
  }
  ::fcntl(handle, F_SETFL, ::fcntl(handle, F_GETFL) & ~O_NONBLOCK);
  ioopenhandle(block, handle);
  if (block.status != io::kGood) {
    ::close(handle);
    return;
  }
  // Written over and cut behind the new lines when it is closed, rather than
  // emptied now: on ext4 a file truncated to nothing is written out at its
  // close, which cost every PUT a millisecond.
  block.cutatclose = true;
}

std::string exchangerefusal(std::string_view name) {
  struct stat info {};
  const std::string path(name);
  if (::lstat(path.c_str(), &info) != 0) return {};
  if (S_ISLNK(info.st_mode)) return "Error opening input file " + path + ": " + std::strerror(ELOOP);
  const std::string reason = refusalreason(info, false);
  return reason.empty() ? std::string() : refusaltext(name, reason);
}

}  // namespace ostrel
