// What a mouse report does on the editing screen: a click on the command line, the prefix
// area or the file area puts the cursor there (the turn goes on); a click on a function-key
// label is that key, pressed; the wheel ends the turn and scrolls the logical screen under
// the pointer by kWheelLines lines.
#pragma once

#include "devices/keyboardport.h"

namespace ostrel {

struct Editor;
struct KeyLoopState;

inline constexpr int kWheelLines = 3;

// Acts on the report in the keystroke loop: moves state.row and state.column, or sets
// state.key to the function key and state.kind to the end of the loop, or leaves a
// scroll for the turn (ScreenState::wheelscreen) and ends the loop. Nothing happens for
// a place that none of these has.
void mouseaction(Editor& editor, KeyLoopState& state, const MouseReport& report);

// The key code of the function key whose label is at row and column, or 0.
int labelkeyat(const Editor& editor, int row, int column);

}  // namespace ostrel
