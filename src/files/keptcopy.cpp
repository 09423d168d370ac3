#include "files/keptcopy.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

#include "core/trymake.h"
#include "files/diskpaths.h"
#include "files/savenames.h"

namespace ostrel {

namespace {

constexpr std::size_t kCopyBlock = 65536;

int writeall(int handle, const char* data, std::size_t length, off_t at) {
  while (length > 0) {
    const ssize_t n = ::pwrite(handle, data, length, at);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return n < 0 ? errno : EIO;
    data += n;
    length -= static_cast<std::size_t>(n);
    at += n;
  }
  return 0;
}

// Copies `size` bytes from the start of one file to the start of another.
int copybytes(int from, int to, off_t size) {
  const std::unique_ptr<char[]> buffer = trymakearray<char>(kCopyBlock);
  if (!buffer) return ENOMEM;
  off_t at = 0;
  while (at < size) {
    const ssize_t n = ::pread(from, buffer.get(), kCopyBlock, at);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return EIO;  // shorter than it was a moment ago: changed under us
    if (const int error = writeall(to, buffer.get(), static_cast<std::size_t>(n), at); error != 0) return error;
    at += n;
  }
  return 0;
}

// Gives the finished temporary the first free name of the list; 0 or an errno.
int placecopy(const std::string& temporary, const std::vector<std::string>& names, std::string& placed) {
  for (const std::string& name : names) {
    if (::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, name.c_str(), RENAME_NOREPLACE) == 0) {
      placed = name;
      return 0;
    }
    if (errno == EEXIST) continue;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // A file system without the exclusive rename: a second name, then the first goes.
    if (::link(temporary.c_str(), name.c_str()) == 0) {
      ::unlink(temporary.c_str());
      placed = name;
      return 0;
    }
    if (errno != EEXIST) return errno;
  }
  return EEXIST;
}

// The name of the file a copy holds the old text of, recorded on the copy where the file
// system keeps extended attributes: a copy is named at a load only for its own file.
constexpr const char* kRecordedName = "user.ostrel.copyof";

void recordname(int handle, const std::string& target) {
  const std::string path = absolutetarget(target);
  // Where attributes cannot be kept the copy's name and owner are all there is to go by.
  (void)::fsetxattr(handle, kRecordedName, path.data(), path.size(), 0);
}

// A copy to name at a load: a regular file of the user's, and, where it records a name, the
// name of this file.
bool copyof(const std::string& copy, const std::string& name) {
  struct stat info {};
  if (::lstat(copy.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid()) return false;
  const std::string path = absolutetarget(name);
  std::string recorded(path.size() + 1, '\0');
  const ssize_t length = ::lgetxattr(copy.c_str(), kRecordedName, recorded.data(), recorded.size());
  if (length < 0) return errno == ENODATA || errno == ENOTSUP;
  return static_cast<std::size_t>(length) == path.size() && recorded.compare(0, path.size(), path) == 0;
}

}  // namespace

KeptCopy::~KeptCopy() {
  if (copy_ >= 0) ::close(copy_);
  if (target_ >= 0) ::close(target_);
}

int KeptCopy::copyinto(int handle) const {
  // Read through a descriptor of its own: the one given is open for writing only.
  return copybytes(copy_, handle, size_);
}

int KeptCopy::make(const std::string& target, const std::string& directory, int writing) {
  const int source = ::open(target.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (source < 0) return errno;
  struct stat read {};
  struct stat written {};
  if (::fstat(source, &read) != 0 || ::fstat(writing, &written) != 0) {
    const int error = errno;
    ::close(source);
    return error;
  }
  if (read.st_dev != written.st_dev || read.st_ino != written.st_ino) {
    ::close(source);
    return ESTALE;  // replaced between the two opens
  }
  const KeptCopyNames names = keptcopynames(target, directory);
  int error = ENOENT;
  for (const std::vector<std::string>* place : {&names.beside, &names.state}) {
    if (place->empty()) continue;
    const std::string into = directoryof(place->front());
    if (place == &names.state && !makeprivatedirectories(into)) {
      error = errno;
      continue;
    }
    std::string temporary;
    // Under the save's temporary names, so that a copy cut short is cleared away as any.
    const int handle = maketemporary(into, savestem(target, directory), 0600, temporary);
    if (handle < 0) {
      error = errno;
      continue;
    }
    // Opened again for reading too: the old text may have to come back from it.
    const int copy = ::open(temporary.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
    ::close(handle);
    error = copy < 0 ? errno : copybytes(source, copy, read.st_size);
    if (error == 0) recordname(copy, target);
    if (error == 0 && ::fsync(copy) != 0) error = errno;
    if (error == 0) error = placecopy(temporary, *place, path_);
    if (error == 0) error = syncdirectory(into);
    if (error != 0) {
      if (copy >= 0) ::close(copy);
      if (!path_.empty()) ::unlink(path_.c_str());
      ::unlink(temporary.c_str());
      path_.clear();
      continue;
    }
    target_ = ::dup(writing);
    if (target_ < 0) {
      error = errno;
      ::close(copy);
      ::unlink(path_.c_str());
      path_.clear();
      break;
    }
    copy_ = copy;
    size_ = read.st_size;
    ::close(source);
    return 0;
  }
  ::close(source);
  return error;
}

int KeptCopy::restore() const {
  if (copy_ < 0 || target_ < 0) return EBADF;
  if (const int error = copyinto(target_); error != 0) return error;
  if (::ftruncate(target_, size_) != 0) return errno;
  return ::fsync(target_) == 0 ? 0 : errno;
}

int KeptCopy::drop() {
  if (path_.empty()) return 0;
  const int error = ::unlink(path_.c_str()) == 0 ? 0 : errno;
  if (error == 0) {
    syncdirectory(directoryof(path_));
    path_.clear();
  }
  if (copy_ >= 0) ::close(copy_);
  if (target_ >= 0) ::close(target_);
  copy_ = target_ = -1;
  return error;
}

std::vector<std::string> keptcopies(const std::string& name) {
  std::vector<std::string> found;
  const KeptCopyNames names = keptcopynames(name, directoryof(name));
  for (const std::vector<std::string>* place : {&names.beside, &names.state}) {
    for (const std::string& copy : *place) {
      if (copyof(copy, name)) found.push_back(copy);
    }
  }
  return found;
}

}  // namespace ostrel
