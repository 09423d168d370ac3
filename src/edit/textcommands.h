// The commands that change the text of lines in place: OVERLAY, UPPERCAS and
// LOWERCAS.
#pragma once

#include "core/commandfn.h"

namespace ostrel {

// OVERLAY text: lays the text over the current line from the first TABS
// column; a blank keeps the line's character, "_" puts a blank. Only the
// first TRUNC columns change ("Truncated" when the text reaches beyond).
CommandFn overlaycommand;
// UPPERCAS [target], LOWERCAS [target]: the letters inside the ZONE columns
// of the lines from the current line up to the target change case. A target
// above the current line changes the lines below it up to the current line.
CommandFn uppercascommand;
CommandFn lowercascommand;

}  // namespace ostrel
