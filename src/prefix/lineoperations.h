// The prefix operations of the queue's complete entries. Each one changes
// the file only through the line store, raises the file's alteration
// counters once for each change (a move twice: as a copy and as a delete)
// and then writes the autosave copy when the file's interval is reached.
#pragma once

#include "prefix/prefixoperation.h"

namespace ostrel {

// "/": the line becomes the current line of the file and of the screen.
PrefixFn prefixcurrent;
// D, DD: deletes the lines into the recover list.
PrefixFn prefixdelete;
// C, CC: copies the lines after the destination (before it for P and B).
PrefixFn prefixcopy;
// M, MM: a copy, then the delete of the source lines.
PrefixFn prefixmove;
// R, RR and the double-quote forms: count more copies of the lines below them.
PrefixFn prefixreplicate;
// A, I: count blank lines after the line.
PrefixFn prefixadd;
// SCALE, TABL: the scale line or the tab line on the field's row.
PrefixFn prefixscale;
PrefixFn prefixtabline;
// SI and its marker: a new line to type on after the line, at its indentation.
PrefixFn prefixstructured;
// .name: names the line.
PrefixFn prefixnameline;

}  // namespace ostrel
