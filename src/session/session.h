// The session: start-up in its designed order, the main loop, shutdown.
#pragma once

#include <string>
#include <vector>

namespace ostrel {

// Runs the editor on the real terminal; gives the process's exit code.
int runsession(const std::vector<std::string>& words);

}  // namespace ostrel
