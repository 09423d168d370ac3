// The prefix commands that act on the screen row or name the line: SCALE,
// TABL and ".name".
#include <string>

#include "targets/points.h"
#include "core/editor.h"
#include "devices/messages.h"
#include "prefix/lineoperations.h"
#include "screen/logicalscreen.h"
#include "store/fileblock.h"
#include "store/prefixstore.h"

namespace ostrel {

namespace {

// The scale or tab line moves to the field's row, on the screen and in the
// file's saved view, unless the row holds the current line or the other
// line. A refusal is shown at once and is not an error of the queue.
struct MarkerLine {
  const char* currentrefusal;
  const char* otherrefusal;
  int16_t LogicalScreen::*row;
  int16_t LogicalScreen::*otherrow;
  bool ViewState::*on;
  RowSetting ViewState::*position;
  bool FileBlock::*fileon;
  RowSetting FileBlock::*fileposition;
};

constexpr MarkerLine kScaleLine{"Scale line cannot be same as current line", "Scale line cannot be same as tab line",
                                &LogicalScreen::scalerow, &LogicalScreen::tabrow,  &ViewState::scaleon,
                                &ViewState::scale,        &FileBlock::scaleon,     &FileBlock::scale};
constexpr MarkerLine kTabLine{"Tab line cannot be same as current line", "Tab line cannot be same as scale",
                              &LogicalScreen::tabrow,  &LogicalScreen::scalerow, &ViewState::tablineon,
                              &ViewState::tabline,     &FileBlock::tablineon,    &FileBlock::tabline};

int putmarkerline(PrefixRun& run, const MarkerLine& marker) {
  LogicalScreen* screen = screenof(run.entry.screen);
  if (screen == nullptr) return 0;
  Editor& editor = run.file.editor;
  const int row = run.entry.count;
  if (row == screen->currentrow) {
    posterror(editor, marker.currentrefusal);
    return 0;
  }
  if (row == screen->*marker.otherrow) {
    posterror(editor, marker.otherrefusal);
    return 0;
  }
  const RowSetting position{RowKind::FromTop, static_cast<int16_t>(row - screen->toprow)};
  screen->*marker.row = static_cast<int16_t>(row);
  screen->view.*marker.on = true;
  screen->view.*marker.position = position;
  run.file.*marker.fileon = true;
  run.file.*marker.fileposition = position;
  return 0;
}

}  // namespace

int prefixscale(PrefixRun& run) { return putmarkerline(run, kScaleLine); }

int prefixtabline(PrefixRun& run) { return putmarkerline(run, kTabLine); }

int prefixnameline(PrefixRun& run) {
  if (run.entry.firstline == nullptr) return 0;
  return prefixpoint(run.file, run.entry.secondname, run.entry.firstline, run.message);
}

}  // namespace ostrel
