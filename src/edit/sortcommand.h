// SORT target [A|D] first last [first last ...]: reorders the lines from the
// current line up to the target by the characters in the column ranges, the
// first range most significant, ascending or descending, stable either way.
// The lines themselves are relinked; no text is copied or changed.
#pragma once

#include "core/commandfn.h"

namespace ostrel {

// 8 "Cannot sort. Pending prefix command." while a prefix command waits;
// 40 "No sort columns supplied" when nothing follows the target; 5 for a bad
// column list; the target's own codes; 0 when sorted.
CommandFn sortcommand;

}  // namespace ostrel
