// The commands that write files, leave files and move lines between files:
// SAVE, FILE, QUIT, QQUIT, END, GET, PUT and PUTD. Names beginning with "="
// take the current file's directory; every name is checked before use. PUT and
// GET without a name use the exchange file "@OSTREL@.TMP".
#pragma once

#include <string_view>

#include "core/commandfn.h"

namespace ostrel {

struct Editor;
struct FileBlock;

// SAVE [name]: 0; 20 for an invalid name; 100 when writing fails. The file
// keeps its own name; its change counters become 0 and its autosave copy goes.
CommandFn savecommand;
// FILE [name] [exit code]: SAVE, then QQUIT when the save succeeded.
CommandFn filecommand;
// QUIT [exit code]: 12 for a changed file, else QQUIT.
CommandFn quitcommand;
// QQUIT [exit code]: the file leaves the ring unsaved; the exit code is kept
// for the end of the program. 5 for a bad number.
CommandFn qquitcommand;
// END [exit code]: a changed file is saved under its own name (and the exit
// code is then 0); then QQUIT.
CommandFn endcommand;
// GET [name] [first [count]]: inserts lines of a file after the current line.
CommandFn getcommand;
// PUT [target] [name]: writes the lines from the current line up to the
// target; appends to a named file that exists. 1 when there is no line.
CommandFn putcommand;
// PUTD [target] [name]: PUT, then the lines written are deleted (RECOVER can
// bring them back).
CommandFn putdcommand;

}  // namespace ostrel
