/*
 * Sets the process's character type and reports whether the environment's own locale uses UTF-8.
 */
#include "session/userlocale.h"

#include <langinfo.h>

#include <clocale>
#include <cstring>

namespace ostrel {

namespace {

bool codesetisutf8() {
  const char* codeset = nl_langinfo(CODESET);
  return codeset != nullptr && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
}

}  // namespace

bool userlocaleisutf8() {
  const bool utf8 = std::setlocale(LC_CTYPE, "") != nullptr && codesetisutf8();
  // utf8 is settled before this fallback, so the answer describes the user's locale and not the
  // substitute.
  if (!utf8 && std::setlocale(LC_CTYPE, "C.UTF-8") == nullptr) std::setlocale(LC_CTYPE, "C.utf8");
  return utf8;
}

}  // namespace ostrel
