// Running a REXX macro through the interpreter port: the editor's
// environment registered once per run (tried again while it fails), the
// program run as a subroutine with the macro's argument string, each command
// it sends run through the dispatcher as a REXX command, and what it says
// written as console lines.
#pragma once

#include <string>
#include <string_view>

#include "core/boundedtext.h"

namespace ostrel {

struct Editor;
struct FileBlock;

// The macro found at path, with the command text and the position behind the
// macro name. 6 with "Unable to register REXX subcommand processor" when
// there is no interpreter or it refuses the environment; else the program's
// return code.
int runrexx(Editor& editor, const std::string& path, std::string_view text, int position, FileBlock*& current,
            Message& message);

}  // namespace ostrel
