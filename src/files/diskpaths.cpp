#include "files/diskpaths.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace ostrel {

std::string directoryof(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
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
