// From the mouse reports of the terminal (SGR form, mode 1006: "ESC [ < b ; x ; y M" for a
// press, "m" for a release) to what the editor does with them. Pure, so every case can be
// tested.
#pragma once

#include <optional>
#include <string_view>

#include "devices/keyboardport.h"

namespace ostrel::terminal {

// What a sequence after an Escape is as a mouse report.
struct MouseSequence {
  bool mouse = false;                 // it is a mouse report (taken whole, never a key)
  std::optional<MouseReport> report;  // what the editor acts on; none for a release, a drag,
                                      // another button or a click with Shift, Ctrl or Alt
};

// The SGR form, or the older "[M" and three characters that a terminal without it sends
// (then only a press: that form reports every release alike).
MouseSequence decodemouse(std::u32string_view afterescape);

// Whether what follows an Escape is the start of the older form, whose three characters
// are to be read after it.
inline bool legacymousestart(std::u32string_view afterescape) { return afterescape == U"[M"; }

}  // namespace ostrel::terminal
