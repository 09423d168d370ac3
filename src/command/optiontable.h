// The option table that SET, QUERY, EXTRACT and the dispatcher's implicit SET
// share: one row per option name, searched in its order (V is VERIFY, Z is
// ZONE, P is POINT), with what SET and QUERY run for it.
#pragma once

#include <span>

#include "command/commandtable.h"
#include "core/words.h"

namespace ostrel {

struct OptionRow {
  CommandEntry entry;
  CommandFn* set;      // nullptr: "Unknown SET command"
  CommandFn* query;    // nullptr: "Unknown Query command"
  bool extract = false;    // EXTRACT reports the option
  bool casekept = false;   // SET hands the handler the text in the case typed
};

inline constexpr int kOptionRows = 54;

// The rows' names, minimums and codes, for lookupword.
std::span<const CommandEntry> optionentries();

// The row of a code from optionentries() (PF and FK share one), or nullptr.
const OptionRow* optionrow(int code);

}  // namespace ostrel
