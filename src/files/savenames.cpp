/*
 * Builds the names of the files a save keeps beside its target or in the state directory, creates
 * temporaries under such names and clears out old ones. Creating and clearing append the same mark
 * to the stem they are given, so both need the same directory and stem to meet on the same files.
 * Names are joined as plain text: a directory must be the leading part of the target with its
 * final slash, or empty for the working directory.
 */
#include "files/savenames.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <xxhash.h>

#include <cerrno>
#include <cstdio>
#include <memory>

#include "files/diskpaths.h"
#include "files/filesearch.h"

namespace ostrel {

namespace {

// The longest name stays at 147 bytes: 100 + "~" + 16 hash digits, "." + 16 more, ".ostrel-old"
// and ".9".
constexpr std::size_t kStemBytes = 100;
constexpr std::size_t kSuffixLength = 6;
constexpr int kNumberedCopies = 9;
constexpr std::string_view kTemporaryMark = ".ostrel-";
constexpr std::string_view kCopyMark = ".ostrel-old";
constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";

bool isalnumascii(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool istemporary(std::string_view name, std::string_view prefix) {
  // The exact length keeps old-text copies out: after ".ostrel-", "old" has three characters and
  // "old.1" five, never six.
  if (name.size() != prefix.size() + kSuffixLength || name.substr(0, prefix.size()) != prefix) return false;
  for (char c : name.substr(prefix.size())) {
    if (!isalnumascii(c)) return false;
  }
  return true;
}

bool before(const timespec& a, const timespec& b) {
  return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec);
}

std::vector<std::string> numbered(const std::string& first) {
  std::vector<std::string> names{first};
  for (int n = 1; n <= kNumberedCopies; ++n) names.push_back(first + "." + std::to_string(n));
  return names;
}

// The target's path from the root, so that a name in the state directory stands for one file
// however it was reached; the path as given when its directory cannot be resolved.
std::string absolutepath(const std::string& target, const std::string& directory) {
  const std::string base = target.substr(directory.size());
  // Only the directory is resolved, so a target that is itself a symbolic link keeps its own name.
  // realpath allocates the result, hence free.
  std::unique_ptr<char, decltype(&::free)> resolved(::realpath(directory.empty() ? "." : directory.c_str(), nullptr),
                                                    &::free);
  if (!resolved) return target;
  std::string path(resolved.get());
  if (path.empty() || path.back() != '/') path += '/';
  return path + base;
}

}  // namespace

namespace {

std::string hexhash(std::string_view text) {
  char hash[17];
  std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(XXH3_64bits(text.data(), text.size())));
  return hash;
}

}  // namespace

std::string savestem(const std::string& target, const std::string& directory) {
  std::string stem = target.substr(directory.size());
  // A name of exactly 100 bytes stays whole; one of 101 becomes 100 + 1 + 16 = 117, plus the
  // leading dot.
  if (stem.size() > kStemBytes) {
    // Cut to fit the longest name made from it, and told apart from every other name that
    // begins with the same bytes by a hash of the whole name.
    const std::string whole = hexhash(stem);
    stem.resize(kStemBytes);
    stem += "~" + whole;
  }
  return "." + stem;
}

std::string absolutetarget(const std::string& target) {
  const std::size_t slash = target.rfind('/');
  return absolutepath(target, slash == std::string::npos ? std::string() : target.substr(0, slash + 1));
}

std::string statecopyname(const std::string& target, const std::string& directory, std::string_view mark) {
  const std::string state = statedir();
  if (state.empty()) return {};
  // Dropping the stem's dot leaves the copy visible in a listing; the path hash separates files of
  // the same name from different directories.
  return state + "/copies/" + savestem(target, directory).substr(1) + "." + hexhash(absolutepath(target, directory)) +
         std::string(mark);
}

int maketemporary(const std::string& directory, const std::string& stem, mode_t mode, std::string& path) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    unsigned char random[kSuffixLength];
    // Without random bytes, the process id and attempt number vary the name; O_EXCL below is what
    // guarantees a new file.
    if (::getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random)) {
      for (std::size_t i = 0; i < sizeof random; ++i) random[i] = static_cast<unsigned char>(::getpid() + attempt * 7 + i);
    }
    std::string suffix;
    for (unsigned char r : random) suffix += kDigits[r % 62];
    path = directory + stem + std::string(kTemporaryMark) + suffix;
    const int handle = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    // Only a taken name is worth another try; any other failure returns at once with open's errno.
    if (handle >= 0 || errno != EEXIST) return handle;
  }
  errno = EEXIST;
  return -1;
}

int removestaletemporaries(const std::string& directory, const std::string& stem, const timespec& since) {
  const std::string prefix = stem + std::string(kTemporaryMark);
  const int handle = opendirectory(directory);
  if (handle < 0) return 0;
  // On success the listing owns the handle, which stays usable below until closedir closes it.
  DIR* listing = ::fdopendir(handle);
  if (listing == nullptr) {
    ::close(handle);
    return 0;
  }
  int removed = 0;
  const uid_t user = ::geteuid();
  while (const dirent* entry = ::readdir(listing)) {
    if (!istemporary(entry->d_name, prefix)) continue;
    struct stat info {};
    // A symbolic link is examined itself, so it fails the regular-file test and stays.
    if (::fstatat(handle, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (!S_ISREG(info.st_mode) || info.st_uid != user || !before(info.st_mtim, since)) continue;
    if (::unlinkat(handle, entry->d_name, 0) == 0) ++removed;
  }
  ::closedir(listing);
  return removed;
}

KeptCopyNames keptcopynames(const std::string& target, const std::string& directory) {
  KeptCopyNames names;
  const std::string stem = savestem(target, directory);
  names.beside = numbered(directory + stem + std::string(kCopyMark));
  // An empty state name must not be numbered: it would yield "", ".1" and so on as if they were
  // real places.
  if (const std::string state = statecopyname(target, directory, kCopyMark); !state.empty()) names.state = numbered(state);
  return names;
}

}  // namespace ostrel
