// SET: the option word, looked up in the option table, and its operands.
// Every option handler leaves its setting as it was when it refuses its
// operands (SET CASE keeps a good first word; SET ENTER's mode is BEFORE
// first; SET PREFIX ON keeps storage it made).
#pragma once

#include <string_view>

#include "command/boundedtext.h"

namespace ostrel {

struct Editor;
struct FileBlock;

// The SET command, also run at position 0 for an option name typed as a
// command.
int setcommand(Editor& editor, std::string_view text, int& position, FileBlock*& current,
               Message& message);

#define OSTREL_SET_HANDLER(name)                                                      \
  int name(Editor& editor, std::string_view text, int& position, FileBlock*& current, \
           Message& message)

// The current file's settings.
OSTREL_SET_HANDLER(setcase);
OSTREL_SET_HANDLER(settrunc);
OSTREL_SET_HANDLER(setzone);
OSTREL_SET_HANDLER(setverify);
OSTREL_SET_HANDLER(settabs);
OSTREL_SET_HANDLER(setfname);
OSTREL_SET_HANDLER(setautosave);
OSTREL_SET_HANDLER(setalt);
OSTREL_SET_HANDLER(sethex);
OSTREL_SET_HANDLER(setimage);
OSTREL_SET_HANDLER(setnumber);
OSTREL_SET_HANDLER(setstream);
OSTREL_SET_HANDLER(setwrap);
OSTREL_SET_HANDLER(setreadonly);

// The logical screen showing the file.
OSTREL_SET_HANDLER(setcurline);
OSTREL_SET_HANDLER(setscale);
OSTREL_SET_HANDLER(settabline);
OSTREL_SET_HANDLER(setprefix);
OSTREL_SET_HANDLER(setcmdline);
OSTREL_SET_HANDLER(setcolor);

// Function keys.
OSTREL_SET_HANDLER(setpf);
OSTREL_SET_HANDLER(setpgup);
OSTREL_SET_HANDLER(setpgdn);
OSTREL_SET_HANDLER(setdspfoption);

// Program-wide behaviour.
OSTREL_SET_HANDLER(setlinend);
OSTREL_SET_HANDLER(setmsgmode);
OSTREL_SET_HANDLER(setpause);
OSTREL_SET_HANDLER(setsound);
OSTREL_SET_HANDLER(setenter);
OSTREL_SET_HANDLER(setsynonym);

#undef OSTREL_SET_HANDLER

}  // namespace ostrel
