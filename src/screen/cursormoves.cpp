// Where the cursor goes: the band and wrap rules that keep it on the screen,
// and the row, field, tab and word movements of the keystroke loop.
#include <algorithm>
#include <cstdint>
#include <span>

#include "devices/screenbuffer.h"
#include "screen/drawgeometry.h"
#include "screen/keyloop.h"
#include "screen/logicalscreen.h"
#include "screen/screenrows.h"
#include "core/editor.h"
#include "store/fileblock.h"

namespace ostrel {

namespace {

bool typable(int kind) { return kind == field::kCommand || kind == field::kPrefix || kind == field::kText; }

// Whether a place belongs to the field the movement started in: the same
// kind on the same screen, and the same row, or for file text a row of the
// same line.
struct FieldAt {
  int row;
  int kind;
  const LogicalScreen* screen;
};

bool samefield(const FieldAt& start, const FieldAt& here) {
  if (here.kind != start.kind || here.screen != start.screen) return false;
  if (here.row == start.row) return true;
  return here.kind == field::kText && here.screen != nullptr &&
         linefirstrow(*here.screen, here.row) == linefirstrow(*here.screen, start.row);
}


// Moving forward, a row below the band passes into the next screen and a row
// above it goes to the band's first row; moving backward the other way round.
void bandrule(const LogicalScreen* screen, KeyLoopState& state) {
  if (screen == nullptr) return;
  if (!state.backward) {
    if (state.row > screen->cursorbottom) {
      state.row = screen->bottomrow + 1;
    } else if (state.row < screen->cursortop) {
      state.row = screen->cursortop;
    }
  } else {
    if (state.row < screen->cursortop) {
      state.row = screen->toprow - 1;
    } else if (state.row > screen->cursorbottom) {
      state.row = screen->cursorbottom;
    }
  }
}

// Off the right or left edge onto the next or previous row; below the last
// row to row 1 (row 0 holds only the id line and the indicators), above row 0
// to the last row.
void wrap(const DisplayRecord& d, KeyLoopState& state) {
  const int step = state.backward ? -1 : 1;
  if (state.column > d.columns - 1) {
    state.column = 0;
    state.row += step;
  } else if (state.column < 0) {
    state.column = d.columns - 1;
    state.row += step;
  }
  if (state.row > d.lastrow) {
    state.row = std::min(1, static_cast<int>(d.lastrow));
  } else if (state.row < 0) {
    state.row = d.lastrow;
  }
  state.column = std::clamp(state.column, 0, d.columns - 1);
  state.row = std::clamp(state.row, 0, static_cast<int>(d.lastrow));
}

// The file column under a position of a line's rows, as the drawing put the
// text there: the first row from the first text column, each continuation
// row from the left column.
int filecolumn(const LogicalScreen& screen, const TextWindow& window, int firstrow, int row, int column) {
  if (row == firstrow) return window.first + column - screen.firsttextcolumn;
  return window.first + window.width + (row - firstrow - 1) * window.continuation + column - screen.leftcolumn;
}

// Puts the cursor on the screen column where the drawing shows a file column
// of the line beginning at firstrow: onto the continuation rows while it lies
// beyond a row's last column. Gives false when it lies beyond the line's last
// row; the cursor is then on that row, at its last column.
bool placefilecolumn(const LogicalScreen& screen, int firstrow, int column, KeyLoopState& state) {
  int row = firstrow;
  int rowlast = screen.lasttextcolumn;
  while (column > rowlast && segmentof(screen, row + 1) >= 2) {
    column = screen.leftcolumn + (column - rowlast - 1);
    ++row;
    rowlast = screen.rightcolumn;
  }
  state.row = row;
  if (column > rowlast) {
    state.column = rowlast;
    return false;
  }
  state.column = column;
  return true;
}

std::span<const int16_t> tabsof(const FileBlock& file) {
  const int count = std::clamp(static_cast<int>(file.tabcount), 0, kMaxTabs);
  return {file.tabstops.data(), static_cast<std::size_t>(count)};
}

int cellindex(const DisplayRecord& d, int row, int column) { return row * d.columns + column; }

}  // namespace

LogicalScreen* screenat(const Editor& editor, int row, int column) {
  for (const auto& screen : editor.screens) {
    if (screen->inside(row, column)) return screen.get();
  }
  return nullptr;
}

int fieldkind(const Editor& editor, int row, int column, LogicalScreen*& screen) {
  screen = screenat(editor, row, column);
  if (screen == nullptr) return field::kOutside;
  const LogicalScreen& s = *screen;
  if (s.infilearea(row) && rowkindof(s, row) != kRowOther) {
    const int16_t kind = rowkindof(s, row);
    const bool intext = column >= s.firsttextcolumn && column <= s.lasttextcolumn;
    if (!intext && segmentof(s, row) <= 1) {
      const bool inprefix = s.prefixfirstcolumn >= 0 && column >= s.prefixfirstcolumn && column <= s.prefixlastcolumn;
      if (!inprefix) return field::kOther;
      return kind == kRowInput ? field::kOther : field::kPrefix;
    }
    return kind == kRowSentinel ? field::kOther : field::kText;
  }
  if (row == s.commandrow && column >= s.commandcolumn) return field::kCommand;
  return field::kOther;
}

void movecursor(Editor& editor, KeyLoopState& state) {
  const DisplayRecord* d = editor.devices.display.get();
  if (d == nullptr) return;
  // The band of the screen the cursor was on holds a step taken on that
  // screen; a jump that lands elsewhere (Home, the command-line keys, a field
  // search round the screen) is not pulled back into the screen it left.
  if (state.screen != nullptr && state.screen->inside(state.row, state.column)) bandrule(state.screen, state);
  wrap(*d, state);
  LogicalScreen* screen = screenat(editor, state.row, state.column);
  bandrule(screen, state);
  // The band rule may have left the physical screen once more.
  wrap(*d, state);
  screen = screenat(editor, state.row, state.column);
  if (screen != nullptr && state.row == screen->commandrow && state.column < screen->commandcolumn) {
    state.column = screen->commandcolumn;
  }
  state.screen = screen;
}

void prevrow(Editor&, KeyLoopState& state) {
  const LogicalScreen* screen = state.screen;
  if (screen == nullptr) return;
  --state.row;
  while (state.row >= screen->firstfilerow && rowkindof(*screen, state.row) == kRowOther) --state.row;
  state.column = screen->leftcolumn;
}

void nextrow(Editor& editor, KeyLoopState& state) {
  ++state.row;
  state.column = 0;
  const LogicalScreen* screen = screenat(editor, state.row, 0);
  if (screen == nullptr) return;
  while (screen->infilearea(state.row) && rowkindof(*screen, state.row) == kRowOther) ++state.row;
}

void nextfield(Editor& editor, KeyLoopState& state) {
  const DisplayRecord* d = editor.devices.display.get();
  if (d == nullptr) return;
  const int total = d->rows() * d->columns;
  int index = std::clamp(cellindex(*d, state.row, state.column), 0, total - 1);
  FieldAt start{state.row, 0, nullptr};
  LogicalScreen* startscreen = nullptr;
  start.kind = fieldkind(editor, state.row, state.column, startscreen);
  start.screen = startscreen;
  for (int step = 0; step < total; ++step) {
    index = (index + 1) % total;
    const int row = index / d->columns;
    const int column = index % d->columns;
    LogicalScreen* screen = nullptr;
    const int kind = fieldkind(editor, row, column, screen);
    if (samefield(start, {row, kind, screen})) continue;
    // A screen entered on a row that holds no line (and is not its command
    // line) offers nothing to stop at across its width.
    if (screen != nullptr && column == screen->leftcolumn && segmentof(*screen, row) == 0 &&
        row != screen->commandrow) {
      index = cellindex(*d, row, screen->rightcolumn);
      continue;
    }
    if (typable(kind)) {
      state.row = row;
      state.column = column;
      return;
    }
  }
}

void prevfield(Editor& editor, KeyLoopState& state) {
  FieldAt start{state.row, 0, nullptr};
  LogicalScreen* startscreen = nullptr;
  start.kind = fieldkind(editor, state.row, state.column, startscreen);
  start.screen = startscreen;
  while (state.column > 0) {
    --state.column;
    LogicalScreen* screen = nullptr;
    const int kind = fieldkind(editor, state.row, state.column, screen);
    if (samefield(start, {state.row, kind, screen})) continue;
    if (screen != nullptr && state.column == screen->rightcolumn && segmentof(*screen, state.row) == 0 &&
        state.row != screen->commandrow) {
      state.column = std::max(screen->leftcolumn - 1, 0);
      continue;
    }
    if (typable(kind)) return;
  }
}

int lineend(const LogicalScreen& screen, int row) {
  int continued = 0;
  while (segmentof(screen, row + 1 + continued) >= 2) ++continued;
  return continued * screen.width + screen.rightcolumn;
}

namespace {

// Where the cursor stands in its file line, for the tab moves: the screen,
// the line's text window, its first row and the file column under the cursor.
struct TabPlace {
  const LogicalScreen* screen = nullptr;
  TextWindow window;
  int firstrow = 0;
  int here = 0;
};

bool tabplace(const KeyLoopState& state, TabPlace& place) {
  const LogicalScreen* screen = state.screen;
  if (screen == nullptr || screen->file == nullptr || screen->display == nullptr) return false;
  place.screen = screen;
  place.window = textwindow(*screen);
  place.firstrow = linefirstrow(*screen, state.row);
  place.here = filecolumn(*screen, place.window, place.firstrow, state.row, state.column);
  return true;
}

bool placetab(const TabPlace& place, int tab, KeyLoopState& state) {
  return placefilecolumn(*place.screen, place.firstrow, tab - place.window.first + place.screen->firsttextcolumn,
                         state);
}

}  // namespace

void tabright(Editor& editor, KeyLoopState& state) {
  TabPlace place;
  if (!tabplace(state, place)) return;
  const LogicalScreen& screen = *place.screen;
  int target = screen.file->verifyend;
  for (const int16_t tab : tabsof(*screen.file)) {
    if (tab > place.here) {
      target = tab;
      break;
    }
  }
  if (placetab(place, target, state)) return;
  if (prefixright(screen)) {
    // The line's own prefix area, beside its first row.
    state.row = place.firstrow;
    state.column = screen.prefixfirstcolumn;
    return;
  }
  nextfield(editor, state);
}

void tableft(Editor& editor, KeyLoopState& state) {
  TabPlace place;
  if (!tabplace(state, place)) return;
  const LogicalScreen& screen = *place.screen;
  int target = -1;
  for (const int16_t tab : tabsof(*screen.file)) {
    if (tab < place.here) target = tab;
  }
  if (target < 0 || target < place.window.first) {
    state.column = screen.leftcolumn;
    if (state.column != 0) prevfield(editor, state);
    return;
  }
  placetab(place, target, state);
}

void wordright(Editor& editor, KeyLoopState& state) {
  const DisplayRecord* d = editor.devices.display.get();
  if (d == nullptr) return;
  const int total = d->rows() * d->columns;
  int index = std::clamp(cellindex(*d, state.row, state.column), 0, total - 1);
  const auto& cells = d->cells;
  while (index < total && !blankcell(cells[static_cast<std::size_t>(index)])) ++index;
  while (index < total && blankcell(cells[static_cast<std::size_t>(index)])) ++index;
  index = std::min(index, total - 1);
  state.row = index / d->columns;
  state.column = index % d->columns;
}

void wordleft(Editor& editor, KeyLoopState& state) {
  const DisplayRecord* d = editor.devices.display.get();
  if (d == nullptr) return;
  const int total = d->rows() * d->columns;
  const int limit = std::min(static_cast<int>(d->columns), total - 1);  // row 1, column 0
  int row = state.row;
  int column = state.column - 1;
  if (const LogicalScreen* screen = screenat(editor, row, std::max(column, 0));
      screen != nullptr && row == screen->commandrow && column < screen->commandcolumn) {
    column = screen->leftcolumn - 1;  // past the arrow, which is no word to stop on
  }
  int index = std::clamp(row * d->columns + column, -1, total - 1);
  const auto& cells = d->cells;
  auto blankat = [&](int i) { return blankcell(cells[static_cast<std::size_t>(i)]); };
  if (index < limit) {
    index = limit;
  } else {
    while (index > limit && blankat(index)) --index;
    while (index > limit && !blankat(index - 1)) --index;
  }
  state.row = index / d->columns;
  state.column = index % d->columns;
}

}  // namespace ostrel
