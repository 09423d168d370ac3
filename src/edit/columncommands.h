// The column commands: they work on the current line at the file's column
// pointer. CLOCATE moves the pointer by a column target (with STREAM ON
// possibly to another line), CFIRST and CLAST put it at the ends of the zone,
// and CINSERT, CREPLACE, COVERLAY and CDELETE change the line there. A line
// longer than TRUNC keeps the text beyond TRUNC in its columns.
#pragma once

#include "core/commandfn.h"

namespace ostrel {

// CLOCATE [column target]: no operand moves one column right. With WRAP and
// STREAM ON a string not found is looked for once more from the other end of
// the file ("Wrapped ..."); with STREAM ON the line it is found on becomes
// current.
CommandFn clocatecommand;
// The column pointer goes to the left ZONE column.
CommandFn cfirstcommand;
// The column pointer goes to the right ZONE column.
CommandFn clastcommand;
// CINSERT text, CREPLACE text, COVERLAY text: the text is everything after one
// blank behind the word. They change the current line (the first line on
// Top of File, the last on End of File) when the column pointer lies inside
// the zone, and do nothing otherwise. "Truncated" when the text reaches TRUNC.
CommandFn cinsertcommand;
CommandFn creplacecommand;
// A blank in the text keeps the line's character, "_" puts a blank.
CommandFn coverlaycommand;
// CDELETE [column target]: deletes from the column pointer up to the target
// (one character without one) on the same line as CINSERT; with STREAM ON the
// target may lie on another line, and the lines between go to the recover
// list.
CommandFn cdeletecommand;

}  // namespace ostrel
