#include "core/filestate.h"

#include <unistd.h>

// The build gives the installed data directory; a build without one looks in the usual place.
#ifndef OSTREL_DATADIR
#define OSTREL_DATADIR "/usr/local/share/ostrel"
#endif

namespace ostrel {

timespec FileState::now() {
  timespec time{};
  ::clock_gettime(CLOCK_REALTIME, &time);
  return time;
}

std::string FileState::defaultdatadir() { return OSTREL_DATADIR; }

std::string FileState::defaulttreedir() {
#if defined(OSTREL_BINARY_DIR) && defined(OSTREL_SOURCE_DIR)
  char buffer[4096];
  const ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (length <= 0) return {};
  const std::string program(buffer, static_cast<std::size_t>(length));
  const std::size_t slash = program.rfind('/');
  if (slash == std::string::npos || program.substr(0, slash) != OSTREL_BINARY_DIR) return {};
  return OSTREL_SOURCE_DIR;
#else
  return {};
#endif
}

NameSets makenamesets() {
  NameSets sets;
  buildnamesets(sets);
  return sets;
}

void buildnamesets(NameSets& sets) {
  sets.seta.fill(false);
  sets.setb.fill(false);
  for (int c = 0; c < 32; ++c) sets.seta[static_cast<std::size_t>(c)] = true;
  sets.seta[127] = true;
  sets.setb[static_cast<unsigned char>('?')] = true;
  sets.setb[static_cast<unsigned char>('*')] = true;
}

}  // namespace ostrel
