// CLIPBOARD COPY [target] and CLIPBOARD CUT [target]: the lines from the current line up
// to the target (the current line alone without one) go to the system clipboard as text,
// a line end after each; CUT then deletes them as DELETE would. Nothing is copied, cut or
// cut short where the screen has no clipboard or the text is larger than it takes.
#pragma once

#include <cstddef>

#include "core/commandfn.h"

namespace ostrel {

// The most text one copy sends: its sequence (a third larger) stays below the 1 MiB that
// tmux and the terminals of the xterm kind take in one.
inline constexpr std::size_t kClipboardLimit = 512 * 1024;

CommandFn clipboardcommand;

}  // namespace ostrel
