// What was typed since the last Enter outlives a resize: the turn's
// keystroke loop is interrupted when the terminal changes its size, and the
// screens are laid out anew, so before that the typed rows go into the
// files, the command lines are read (the new screens show their texts) and
// the prefix fields typed are kept for the next drawing.
#pragma once

#include "screen/keyloop.h"

namespace ostrel {

struct Editor;

// Takes back what was typed on every screen, as the end of a turn does, as a
// step of its own for UNDO; reads every command line and keeps the typed
// prefix fields.
void keeptyping(Editor& editor, const KeyLoopState& state);

// Puts the prefix fields kept by the last resize back on the lines that the
// drawing just showed (the first field showing each line), then forgets them.
void putcarriedprefixes(Editor& editor);

// Keeps the typing of a turn's keystroke loop through a resize while the loop
// runs, and no longer.
class TypingKept {
 public:
  TypingKept(Editor& editor, const KeyLoopState& state);
  ~TypingKept();
  TypingKept(const TypingKept&) = delete;
  TypingKept& operator=(const TypingKept&) = delete;

 private:
  Editor& editor_;
};

}  // namespace ostrel
