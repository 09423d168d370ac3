#include "session/session.h"

#include <cstdio>

#include "session/editor.h"
#include "session/fatal.h"

namespace ostrel {

int runsession(const std::vector<std::string>& words) {
  Editor editor;
  editor.options = parseoptions(words);
  std::fputs("Unable to open display.\n", stderr);
  return kExitDisplay;
}

}  // namespace ostrel
