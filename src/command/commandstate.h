// Program-wide state of this subsystem, held by the Editor: synonyms, the dispatcher's nesting and switches.
#pragma once

#include <cstdint>

namespace ostrel {

// Where the last string target or string column target was found: the line's
// number and the first and last column of the matched text, from 0. Read by
// EXTRACT TARGET.
struct LastMatch {
  int32_t line = 0;
  int32_t first = 0;
  int32_t last = 0;
};

struct CommandState {
  LastMatch lastmatch;
};

}  // namespace ostrel
