// The commands a REXX macro sends to the editor's environment: each runs
// completely (through the dispatcher, or as EXTRACT, MSG or EMSG, which only
// a macro may use) and its return code becomes the macro's RC.
#pragma once

#include <string>
#include <string_view>

namespace ostrel {

struct Editor;
struct FileBlock;

// What the environment does with one command of the macro's, on the
// macro's file (current, which the command may change): 6 when no file is
// left, -3 for a command of 512 characters or more, else rexxcommand's code.
int rexxsubcommand(Editor& editor, FileBlock*& current, std::string_view text);

// One command from a REXX macro. Leading blanks and a leading "&" go, CASE
// UPPER upper-cases it, and the word is read as the dispatcher reads it
// (resolvecommand: behind a second "&", which the dispatcher cuts too, after
// COMMAND, or after a synonym the replacement's):
// QUERY, CANCEL, MACRO, REPEAT and "*" are refused with -3 and "Not allowed
// in REXX macro: " and the word; EXTRACT, MSG and EMSG run here;
// anything else goes to the dispatcher. No unknown word runs a macro, nor
// does EDIT run the profile, while it runs.
int rexxcommand(Editor& editor, FileBlock*& current, std::string text);

}  // namespace ostrel
