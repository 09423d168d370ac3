#include "macro/profile.h"

namespace ostrel {

// Until the macro runner joins, no profile runs for a newly loaded file.
int runprofileforfile(Editor& /*editor*/, FileBlock*& /*current*/) { return 0; }

}  // namespace ostrel
