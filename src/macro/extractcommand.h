// EXTRACT, accepted only from a REXX macro: the editor's state read into the
// running macro's variables, one stem per item of a delimited list
// (EXTRACT /TRUNC/ZONE/ sets TRUNC.0, TRUNC.1, ZONE.0, ZONE.1, ZONE.2). Items
// are option names, abbreviated as SET and QUERY take them.
#pragma once

#include <string_view>

#include "core/boundedtext.h"
#include "core/commandfn.h"
#include "core/variablestore.h"

namespace ostrel {

struct Editor;
struct FileBlock;

// The first non-blank character behind EXTRACT delimits every item; the
// items are read in turn until the first one that fails, whose variables
// and those of the items after it are not set. 0; 2 with "Unknown EXTRACT
// command" for an item that is no option or one EXTRACT does not report (an
// empty one too); 5 for a bad PF number or SYNONYM name. The values go into
// the running REXX program's variables; a variable the interpreter refuses is
// reported on standard error and EXTRACT goes on.
CommandFn extractcommand;

// The same with the variables going into the store given.
int extractitems(Editor& editor, std::string_view text, int& position, FileBlock& file, VariableStore& variables,
                 Message& message);

}  // namespace ostrel
