#include "core/filestate.h"

// The build gives the installed data directory; a build without one looks in the usual place.
#ifndef OSTREL_DATADIR
#define OSTREL_DATADIR "/usr/local/share/ostrel"
#endif

namespace ostrel {

std::string FileState::defaultdatadir() { return OSTREL_DATADIR; }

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
