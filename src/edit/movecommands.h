// The commands that move the current line of the current file: TOP, BOTTOM,
// UP, DOWN (and NEXT), LOCATE (which also runs the bare target forms such as
// 5, -2, /abc/, :10, ~/x/ and .name) and FIND. None of them changes text.
#pragma once

#include <string_view>

#include "core/commandfn.h"
#include "core/textcolumns.h"

namespace ostrel {

struct Editor;
struct FileBlock;

// Top-of-File becomes current, "Top of File" is shown; always 1.
CommandFn topcommand;
// The last line (End-of-File in an empty file) becomes current, "End of File" is shown.
CommandFn bottomcommand;
// UP [count]: stops at Top-of-File without complaint; 0, or 5 for a bad count.
CommandFn upcommand;
// DOWN [count] and NEXT [count]: 1 when the walk ends on End-of-File.
CommandFn downcommand;
// LOCATE target: with WRAP ON a string not found is looked for once more from
// the other end of the file ("Wrapped ..." is shown).
CommandFn locatecommand;
// FIND text: a blank in the text matches any character, "_" only a blank;
// compared from the first TABS column. 2 "Not found", 5 "Missing operand".
CommandFn findcommand;

// True when the line's text matches FIND's operand from the column (from 1);
// with ignorecase the line is compared upper-cased (the operand already is).
bool findmatches(std::string_view line, std::string_view operand, int column, bool ignorecase);
// The same in a line of the encoding: in UTF-8 text each character of the
// operand stands on as many columns as it is wide, a blank on one column,
// and a character matches only the line's character that starts on its
// column (half of a wide character matches nothing but a blank).
bool findmatches(std::string_view line, std::string_view operand, int column, bool ignorecase, Encoding encoding);

}  // namespace ostrel
