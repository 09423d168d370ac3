// SPLIT cuts a line in two at a column, JOIN puts the next line onto the end
// of a line (or at a column of it), SPLTJOIN does one or the other at the
// cursor: a split inside the line's text, a join past its end. With CURSOR
// they work on the line and column where the cursor stood at the end of the
// turn, and the cursor stays there. The current line never moves.
#pragma once

#include "core/commandfn.h"

namespace ostrel {

// SPLIT CURSOR | SPLIT column: the line keeps what stands before the column,
// the rest becomes a new line after it (a blank line when the text is shorter).
CommandFn splitcommand;
// JOIN | JOIN CURSOR | JOIN column: without an operand the next line follows
// one blank after the text; at a column it starts there, and what stood from
// that column to TRUNC goes. A line never grows past TRUNC: what does not fit
// stays on the next line ("Text spilled").
CommandFn joincommand;
CommandFn spltjoincommand;

}  // namespace ostrel
