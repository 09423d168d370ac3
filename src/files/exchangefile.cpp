#include "files/exchangefile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "files/ioblock.h"
#include "session/editor.h"

namespace ostrel {

OutputOpen exchangeopen() {
  OutputOpen how;
  how.nofollow = true;
  how.mode = 0600;
  return how;
}

bool islink(std::string_view name) {
  struct stat info {};
  const std::string path(name);
  return ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

void removeexchangefile(Editor& editor) {
  if (!editor.files.exchangefilewritten) return;
  // unlink never follows a link: a link put in the file's place goes, not its target.
  ::unlink(std::string(kExchangeName).c_str());
  editor.files.exchangefilewritten = false;
}

}  // namespace ostrel
