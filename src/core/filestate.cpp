#include "core/filestate.h"

#include <sys/stat.h>
#include <unistd.h>

// The build gives the data directory it was configured to install into, and
// the same directory as seen from the installed program's own directory
// ("../share/ostrel"); a build without them looks in the usual places.
#ifndef OSTREL_DATADIR
#define OSTREL_DATADIR "/usr/local/share/ostrel"
#endif
#ifndef OSTREL_RELATIVE_DATADIR
#define OSTREL_RELATIVE_DATADIR "../share/ostrel"
#endif

namespace ostrel {

timespec FileState::now() {
  timespec time{};
  ::clock_gettime(CLOCK_REALTIME, &time);
  return time;
}

namespace {

// The directory of the running program, empty when the system does not say.
std::string programdir() {
  char buffer[4096];
  const ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (length <= 0) return {};
  const std::string program(buffer, static_cast<std::size_t>(length));
  const std::size_t slash = program.rfind('/');
  if (slash == std::string::npos) return {};
  return slash == 0 ? std::string("/") : program.substr(0, slash);
}

bool isdirectory(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// "a/b" with each leading "../" of relative taking one directory off a: the
// program's /usr/bin and "../share/ostrel" give /usr/share/ostrel.
std::string besides(std::string base, std::string_view relative) {
  while (relative.starts_with("../")) {
    const std::size_t slash = base.rfind('/');
    base = slash == std::string::npos || slash == 0 ? std::string("/") : base.substr(0, slash);
    relative.remove_prefix(3);
  }
  if (base.empty() || base.back() != '/') base += '/';
  base += relative;
  return base;
}

}  // namespace

std::string FileState::defaultdatadir() {
  if (!defaulttreedir().empty()) return {};
  const std::string directory = programdir();
  if (!directory.empty()) {
    const std::string data = besides(directory, OSTREL_RELATIVE_DATADIR);
    if (isdirectory(data)) return data;
  }
  return OSTREL_DATADIR;
}

std::string FileState::defaulttreedir() {
#if defined(OSTREL_BINARY_DIR) && defined(OSTREL_SOURCE_DIR)
  if (programdir() != OSTREL_BINARY_DIR) return {};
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
