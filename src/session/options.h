// The command-line options and the start-up values they set.
#pragma once

#include <string>
#include <vector>

#include "core/startupoptions.h"

namespace ostrel {

// Parses the words after the program name, in order.
StartupOptions parseoptions(const std::vector<std::string>& words);

}  // namespace ostrel
