// The one way out for internal consistency failures (exit code 99): the
// terminal is given back first, so the user's shell is never left raw.
#pragma once

#include <cstdio>
#include <functional>
#include <string_view>

namespace ostrel {

inline constexpr int kExitDisplay = 16;
inline constexpr int kExitInternal = 99;
// The largest exit code a process can hand its parent.
inline constexpr int kLargestExitCode = 255;

// The terminal is a resource of the whole process, so its restorer is too:
// the terminal layer registers it while it owns the screen.
void setfatalcleanup(std::function<void()> cleanup);

// Writes the text to the stream, restores the terminal, ends with code 99.
[[noreturn]] void internalfailure(std::string_view text, std::FILE* stream);

}  // namespace ostrel
