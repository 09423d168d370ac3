#include "prefix/pprefix.h"

#include <cstdio>
#include <vector>

#include "core/returncodes.h"
#include "prefix/prefixcodes.h"
#include "prefix/prefixqueue.h"
#include "prefix/prefixtable.h"
#include "prefix/savedpending.h"
#include "screen/cursorrequest.h"
#include "screen/logicalscreen.h"
#include "store/fileblock.h"
#include "store/prefixstore.h"
#include "store/readonly.h"

namespace ostrel {

namespace {


// The operation's claim to the cursor: its screen's claim is raised to just
// below its weight, and the file's request goes to the line it names when
// no stronger request is there.
void weigh(FileBlock& file, const PrefixCodeRow& codes, const PrefixRun& run) {
  const int16_t weight = codes.weight;
  if (LogicalScreen* screen = screenof(run.entry.screen); screen != nullptr && screen->cursorclaim < weight) {
    screen->cursorclaim = static_cast<int16_t>(weight - 1);
  }
  if (file.cursorrequestpriority < weight) {
    LineRecord* line = run.cursorline != nullptr ? run.cursorline : run.entry.firstline;
    requestcursor(file, line, run.cursorcolumn, weight);
  }
}

}  // namespace

int pprefix(FileBlock& file, Message& message) {
  message.clear();
  if (!file.prefixstorage) return rc::kOk;
  std::vector<PendingEntry>& entries = file.prefixstorage->entries;
  int result = rc::kOk;
  if (overlapping(file, *file.prefixstorage)) {
    message = "Block command overlap";
    result = rc::kInvalid;
  }
  bool saved = false;
  // Saves the run's one pending entry; a second one stops the run.
  auto keeppending = [&](const PendingEntry& entry) {
    if (saved) {
      message = "More than one pending prefix command";
      result = rc::kInvalid;
      return;
    }
    savependingprefix(file, entry);
    saved = true;
  };
  // Entries are reached by index: an operation's changes to the lines keep
  // every entry's lines valid (the line store repairs them), but nothing
  // adds to the queue while it runs.
  for (std::size_t i = 0; result == rc::kOk && i < entries.size(); ++i) {
    PendingEntry& entry = entries[i];
    if (pending(file.editor, entry)) {
      keeppending(entry);
      continue;
    }
    const PrefixCodeRow* codes = prefixrow(entry.code);
    if (codes == nullptr || codes->run == nullptr) {
      char text[64];
      std::snprintf(text, sizeof text, "Unknown command %d in queue in pprefix", entry.code);
      message = text;
      result = rc::kInvalid;
      break;
    }
    if (codes->changeslines && refusereadonly(file, message)) {
      result = rc::kReadOnly;
      break;
    }
    PrefixRun run{file, entry, message};
    result = codes->run(run);
    if (result == rc::kOk) weigh(file, *codes, run);
    // Structured input goes on at the next turn through its marker.
    if (entry.code == prefixcode::kMarker) keeppending(entry);
  }
  if (result != rc::kOk && message.empty()) message = "Prefix command error";
  entries.clear();
  return result;
}

}  // namespace ostrel
