// Program-wide state of undo, held by the Editor: the limits SET UNDO gives
// and what the journal needs to know of the command running now.
#pragma once

#include <cstdint>
#include <string>

namespace ostrel {

inline constexpr int32_t kUndoStepsDefault = 10000;
inline constexpr int32_t kUndoBudgetDefault = 512;  // MiB per file

struct UndoState {
  bool on = true;
  int32_t steps = kUndoStepsDefault;       // steps kept per file
  int32_t budgetmib = kUndoBudgetDefault;  // memory kept for undo per file, in MiB

  // The text of the outermost command running now (what a step is called);
  // empty between commands (typing, the prefix area).
  std::string label;
  // Commands in progress: 0 between commands, 1 inside a typed or key
  // command, 2 inside a command a macro sent ...
  int16_t level = 0;
};

}  // namespace ostrel
