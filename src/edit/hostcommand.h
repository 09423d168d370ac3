// DOS, OS, AIX, CMS and MVS [,]command: runs a command line through the
// user's shell on the terminal, as the user owns it, then waits for a key
// ("Press Enter to continue") unless a comma comes before the command, and
// takes the screen back. Without a command the shell itself runs,
// interactive, until it is left.
#pragma once

#include <string>

#include "core/commandfn.h"

namespace ostrel {

// The text written on the error output when the shell cannot be started
// with the system's error number: "Command interpreter not found for
// command" and the like, ending with a line end.
std::string hostfailuretext(int error, std::string_view command);

// The return code is the command's exit status; 128 + the signal's number
// for a command ended by a signal, as the shell's own status says; the error
// number when the shell cannot be started.
CommandFn hostcommand;

}  // namespace ostrel
