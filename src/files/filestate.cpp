#include "files/filestate.h"

// The build gives the installed data directory; a build without one looks in the usual place.
#ifndef OSTREL_DATADIR
#define OSTREL_DATADIR "/usr/local/share/ostrel"
#endif

namespace ostrel {

std::string FileState::defaultdatadir() { return OSTREL_DATADIR; }

}  // namespace ostrel
