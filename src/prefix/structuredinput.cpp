// Structured input from the prefix area: SI adds an empty line after its
// line, indented like it, and marks it; while the user types on the marked
// line, each turn adds the next one; a turn that leaves it empty ends it.
#include <string>

#include "files/autosave.h"
#include "prefix/lineoperations.h"
#include "prefix/prefixtable.h"
#include "screen/logicalscreen.h"
#include "store/fileblock.h"
#include "store/linestore.h"
#include "store/prefixstore.h"

namespace ostrel {

namespace {

// The column (from 1) of the first non-blank character; 1 for a blank line.
int16_t indentation(const LineRecord* line) {
  const std::string_view text = line->text();
  const auto first = text.find_first_not_of(' ');
  return first == std::string_view::npos ? 1 : static_cast<int16_t>(first + 1);
}

bool rowchanged(const LogicalScreen& screen, int row) {
  return row >= 0 && row < static_cast<int>(screen.rowchanged.size()) &&
         screen.rowchanged[static_cast<std::size_t>(row)] != 0;
}

}  // namespace

int prefixstructured(PrefixRun& run) {
  FileBlock& file = run.file;
  PendingEntry& entry = run.entry;
  LogicalScreen* screen = screenof(entry.screen);
  const int row = entry.count;
  if (entry.firstline == nullptr) return 0;
  const bool typed = entry.code == prefixcode::kStructured && row != 0;
  const bool marked = entry.code == prefixcode::kMarker && screen != nullptr && row != 0 && rowchanged(*screen, row);
  if (!typed && !marked) {
    // The marked line was left as it was: it goes, and structured input ends.
    const bool wasmarker = entry.code == prefixcode::kMarker;
    entry.code = prefixcode::kStructured;
    LineRecord* marker = entry.firstline;
    if (!wasmarker) return 0;
    if (marker == file.topoffile || marker == file.endoffile) return 0;
    run.cursorline = marker->previous;
    run.cursorcolumn = -1;
    deletelines(file, marker, marker->next);
    return 0;
  }
  LineRecord* reference = entry.firstline == file.endoffile ? file.endoffile->previous : entry.firstline;
  run.cursorcolumn = indentation(reference);
  std::string blank;
  LineRecord* added = addline(file, reference, blank);
  if (added == nullptr) {
    entry.code = prefixcode::kStructured;
    run.message = "Unable to add line to file";
    return 5;
  }
  run.cursorline = added;
  // Near the bottom of the file area the view follows the new line.
  if (screen != nullptr && row >= screen->lastfilerow - 1) {
    if (file.currentline != file.endoffile) file.currentline = file.currentline->next;
    screen->view.currentline = file.currentline;
  }
  entry.firstline = added;
  entry.secondline = nullptr;
  entry.name = kMarkerName;
  entry.code = prefixcode::kMarker;
  entry.count = 0;
  countalteration(file);
  return 0;
}

}  // namespace ostrel
