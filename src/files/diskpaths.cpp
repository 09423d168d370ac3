/*
 * Works on paths as text, keeping the last slash of a directory so that a file name can be put
 * straight behind it. An empty directory stands for the current one.
 */
#include "files/diskpaths.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace ostrel {

std::string directoryof(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

bool makeprivatedirectories(const std::string& directory) {
  struct stat info {};
  if (directory.empty() || ::stat(directory.c_str(), &info) == 0) return true;
  // Parents are made first: "/a/b/" loses its last slash, is cut to "/a/", and that is made before
  // "/a/b/".
  std::string parent = directory;
  while (parent.size() > 1 && parent.back() == '/') parent.pop_back();
  const std::size_t slash = parent.rfind('/');
  parent = slash == std::string::npos ? std::string() : parent.substr(0, slash + 1);
  // The root is its own parent: a look at it that fails must not ask for it again.
  if (!parent.empty() && parent != directory && !makeprivatedirectories(parent)) return false;
  // EEXIST is success, since another process may have made the directory after the stat above.
  return ::mkdir(directory.c_str(), 0700) == 0 || errno == EEXIST;
}

int opendirectory(const std::string& directory) {
  return ::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

int syncdirectory(const std::string& directory) {
  const int handle = opendirectory(directory);
  if (handle < 0) return errno;
  const int error = ::fsync(handle) == 0 ? 0 : errno;
  ::close(handle);
  return error == EINVAL ? 0 : error;
}

}  // namespace ostrel
