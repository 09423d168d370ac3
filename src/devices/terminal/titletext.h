// The window title's sequence (OSC 2): the text with the bytes that would end it or start
// another sequence (the C0 controls, DEL and the C1 controls' UTF-8 forms) left out, so a
// file name can never write to the terminal. Pure, so it can be tested.
#pragma once

#include <string>
#include <string_view>

namespace ostrel::terminal {

std::string titlesequence(std::string_view text);

// Saving the terminal's own title on its stack, and putting it back (xterm's window ops
// 22 and 23; a terminal without them ignores them).
inline constexpr std::string_view kTitlePush = "\x1b[22;2t";
inline constexpr std::string_view kTitlePop = "\x1b[23;2t";

}  // namespace ostrel::terminal
