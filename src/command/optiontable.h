// The option table that SET, QUERY, EXTRACT and the dispatcher's implicit SET
// share: one row per option name, searched in its order (V is VERIFY, Z is
// ZONE, P is POINT), with what SET, QUERY and EXTRACT run for it.
#pragma once

#include <span>

#include "command/commandtable.h"
#include "core/variablestore.h"
#include "core/words.h"

namespace ostrel {

// What EXTRACT runs for an option: the item's text with the position behind
// its name; the values go into the running macro's variables ("TRUNC.0",
// "TRUNC.1" ...). 0, or the code EXTRACT ends with.
using ExtractFn = int(Editor& editor, FileBlock& file, std::string_view text, int& position, VariableStore& variables);

struct OptionRow {
  CommandEntry entry;
  CommandFn* set;          // nullptr: "Unknown SET command"
  CommandFn* query;        // nullptr: "Unknown Query command"
  ExtractFn* extract = nullptr;  // nullptr: "Unknown EXTRACT command"
  bool casekept = false;   // SET hands the handler the text in the case typed
};

inline constexpr int kOptionRows = 59;

// The rows' names, minimums and codes, for lookupword.
std::span<const CommandEntry> optionentries();

// The row of a code from optionentries() (PF and FK share one), or nullptr.
const OptionRow* optionrow(int code);

}  // namespace ostrel
