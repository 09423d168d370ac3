// QUERY: one setting's value shown on the message line.
#pragma once

#include <string_view>

#include "core/commandfn.h"

namespace ostrel {

struct Editor;
struct FileBlock;
class VariableStore;

// 0, or 5 for an option QUERY does not answer and for a bad PF key number.
CommandFn querycommand;

CommandFn showcase;
CommandFn showtrunc;
CommandFn showzone;
CommandFn showverify;
CommandFn showvershift;
CommandFn showimage;
CommandFn showrewrite;
CommandFn showhex;
CommandFn showtabs;
CommandFn showlinend;
CommandFn showpf;
CommandFn showpgup;
CommandFn showpgdn;
CommandFn shownbfile;
CommandFn showring;
CommandFn showfree;
CommandFn showwrap;
CommandFn showstream;
CommandFn showversion;

// EXTRACT /REWRITE/: REWRITE.0 = 1, REWRITE.1 = ON or OFF.
int extractrewrite(Editor& editor, FileBlock& file, std::string_view text, int& position, VariableStore& variables);

}  // namespace ostrel
