#include "files/exchangefile.h"

#include <sys/stat.h>

#include <string>

#include "files/ioblock.h"

namespace ostrel {

OutputOpen exchangeopen() {
  OutputOpen how;
  how.nofollow = true;
  how.overwrite = true;
  how.mode = 0600;
  return how;
}

bool islink(std::string_view name) {
  struct stat info {};
  const std::string path(name);
  return ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

}  // namespace ostrel
