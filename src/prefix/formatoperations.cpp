#include "prefix/formatoperations.h"

#include <algorithm>

#include "files/autosave.h"
#include "format/format.h"
#include "screen/logicalscreen.h"
#include "store/prefixstore.h"

namespace ostrel {

namespace {

// Runs the routine over the entry's lines (a single shift has the one line as
// both ends), puts the lines it left back into the entry, and takes its
// cursor request (the entry's first line when it makes none).
int runformat(PrefixRun& run, FormatFn* routine) {
  PendingEntry& entry = run.entry;
  FormatRange range;
  range.first = entry.firstline;
  range.second = entry.secondline != nullptr ? entry.secondline : entry.firstline;
  range.count = std::max<int>(entry.count, 1);
  range.screen = entry.screen != nullptr ? screenof(entry.screen) : nullptr;
  FormatCursor cursor;
  const int result = routine(run.file, range, cursor, run.message, &countalteration);
  entry.firstline = range.first;
  entry.secondline = range.second;
  run.cursorline = cursor.line != nullptr ? cursor.line : entry.firstline;
  run.cursorcolumn = cursor.column;
  return result;
}

}  // namespace

int prefixflow(PrefixRun& run) { return runformat(run, &textflow); }
int prefixjustify(PrefixRun& run) { return runformat(run, &textjustify); }
int prefixcentre(PrefixRun& run) { return runformat(run, &textcentre); }
int prefixshiftleft(PrefixRun& run) { return runformat(run, &shiftleft); }
int prefixshiftright(PrefixRun& run) { return runformat(run, &shiftright); }

}  // namespace ostrel
