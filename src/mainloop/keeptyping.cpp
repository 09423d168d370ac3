/*
 * Carries typing across a change of screen layout in two halves that share the editor's
 * resizeprefixes list. Before the resize, a hook installed for the lifetime of a guard object
 * stores the typed rows and adds each non-blank prefix field to the list with its file and line.
 * After the next drawing, the second half writes the fields back and empties the list.
 */
#include "mainloop/keeptyping.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "core/boundedtext.h"
#include "core/editor.h"
#include "devices/messages.h"
#include "devices/screenbuffer.h"
#include "files/autosave.h"
#include "mainloop/editloop.h"
#include "screen/draw.h"
#include "screen/logicalscreen.h"
#include "store/fileblock.h"
#include "store/journal.h"
#include "store/linerecord.h"

namespace ostrel {

namespace {

// Calls visit(row, line) for every row of the screen that shows a line's
// first row in the file area (the prefix field's rows), top to bottom.
template <typename Visit>
void prefixrows(LogicalScreen& screen, Visit visit) {
  if (screen.file == nullptr || !screen.file->prefix || screen.prefixfirstcolumn < 0) return;
  const int rows = static_cast<int>(std::min(screen.prefixtexts.size(), screen.rowsegment.size()));
  LineRecord* line = screen.firstline;
  for (int row = screen.firstlinerow; row <= screen.lastlinerow && line != nullptr; ++row) {
    if (row < 0 || row >= rows) break;
    // The line pointer moves on only with a visited row, so skipped rows must leave it alone. With
    // firstlinerow 3 and segments 1, 2, 1, row 3 gets the first line and row 5 the next.
    if (screen.rowsegment[static_cast<std::size_t>(row)] != 1 || row == screen.scalerowdrawn ||
        row == screen.tabrowdrawn) {
      continue;
    }
    visit(row, line);
    line = line->next;
  }
}

bool blank(const std::array<char, 5>& text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c == ' '; });
}

}  // namespace

void keeptyping(Editor& editor, const KeyLoopState& state) {
  beginturn(editor);
  for (auto& screen : editor.screens) {
    if (screen->file == nullptr) continue;
    FileBlock& file = *screen->file;
    Message message;
    const int rc = file.inputmode ? takeinput(*screen, state.row, state.column, message, &countalteration)
                                  : takeback(*screen, state.row, state.column, message, &countalteration);
    // An error is posted without leaving the loop, so the command line and prefix fields are still
    // kept.
    if (rc != 0 && !message.empty()) posterror(editor, message);
    readcommand(*screen);
    prefixrows(*screen, [&](int row, const LineRecord* line) {
      const std::array<char, 5>& text = screen->prefixtexts[static_cast<std::size_t>(row)];
      if (!blank(text)) editor.screen.resizeprefixes.push_back({&file, line, text});
    });
  }
  endturn(editor);
}

void putcarriedprefixes(Editor& editor) {
  std::vector<CarriedPrefix>& carried = editor.screen.resizeprefixes;
  if (carried.empty()) return;
  for (auto& screen : editor.screens) {
    if (screen->display == nullptr) continue;
    prefixrows(*screen, [&](int row, const LineRecord* line) {
      const auto found = std::find_if(carried.begin(), carried.end(), [&](const CarriedPrefix& c) {
        // Matched by file and line, because the row may differ in the new layout.
        return c.file == screen->file && c.line == line;
      });
      if (found == carried.end()) return;
      screen->prefixtexts[static_cast<std::size_t>(row)] = found->text;
      puttext(*screen->display, row, screen->prefixfirstcolumn, std::string_view(found->text.data(), found->text.size()));
      // Erased only after its text was drawn; a second field showing the same line cannot take
      // this entry again.
      carried.erase(found);
    });
  }
  // Drops entries whose line no screen shows now.
  carried.clear();
}

TypingKept::TypingKept(Editor& editor, const KeyLoopState& state) : editor_(editor) {
  // The state is captured by reference, so it must outlive this object.
  editor.devices.beforeresize = [&state](Editor& e) { keeptyping(e, state); };
}

TypingKept::~TypingKept() { editor_.devices.beforeresize = nullptr; }

}  // namespace ostrel
