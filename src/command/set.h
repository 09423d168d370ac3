// SET: the option word, looked up in the option table, and its operands.
// Every option handler leaves its setting as it was when it refuses its
// operands (SET CASE keeps a good first word; SET ENTER's mode is BEFORE
// first; SET PREFIX ON keeps storage it made).
#pragma once

#include <string_view>

#include "core/commandfn.h"

namespace ostrel {

struct Editor;
struct FileBlock;

// The SET command, also run at position 0 for an option name typed as a
// command.
CommandFn setcommand;

// The current file's settings.
CommandFn setcase;
CommandFn settrunc;
CommandFn setzone;
CommandFn setverify;
CommandFn settabs;
CommandFn setfname;
CommandFn setautosave;
CommandFn setalt;
CommandFn sethex;
CommandFn setimage;
CommandFn setrewrite;
CommandFn setnumber;
CommandFn setstream;
CommandFn setwrap;
CommandFn setreadonly;

// The logical screen showing the file.
CommandFn setcurline;
CommandFn setscale;
CommandFn settabline;
CommandFn setprefix;
CommandFn setcmdline;
CommandFn setcolor;

// Function keys.
CommandFn setpf;
CommandFn setpgup;
CommandFn setpgdn;
CommandFn setdspfoption;

// Program-wide behaviour.
CommandFn setlinend;
CommandFn setmsgmode;
CommandFn setpause;
CommandFn setsound;
CommandFn setenter;
CommandFn setsynonym;

}  // namespace ostrel
