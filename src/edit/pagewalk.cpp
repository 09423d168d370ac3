#include "edit/pagewalk.h"

#include <cstdint>

#include "screen/drawgeometry.h"
#include "screen/logicalscreen.h"
#include "store/fileblock.h"
#include "store/linerecord.h"

namespace ostrel {

namespace {

// The rows of the scale and tab lines during one walk. They start where the
// layout puts them and move as the drawing moves them around long lines.
class Markers {
 public:
  explicit Markers(const LogicalScreen& screen)
      : scale_(screen.scalerow), tab_(screen.tabrow), scalelayout_(screen.scalerow),
        tablayout_(screen.tabrow) {}

  bool at(int row) const { return row == scale_ || row == tab_; }

  // A continuation row that reaches a marker pushes it one row down; when
  // the two then meet, the one laid out lower goes one further.
  void push(int row) {
    pushone(scale_, tab_, scalelayout_, tablayout_, row);
    pushone(tab_, scale_, tablayout_, scalelayout_, row);
  }

  // Markers inside the rows a line placed upward from lowest would take move
  // to the bottom of those rows, and the line moves up past them; gives the
  // line's lowest row.
  int stepaside(int lowest, int needed) {
    auto step = [&](int& marker) {
      if (marker >= lowest - needed + 1 && marker <= lowest) {
        marker = lowest;
        --lowest;
      }
    };
    if (scale_ > tab_) {
      step(scale_);
      step(tab_);
    } else {
      step(tab_);
      step(scale_);
    }
    return lowest;
  }

 private:
  static void pushone(int& moved, int& other, int movedlayout, int otherlayout, int row) {
    if (moved != row) return;
    moved = row + 1;
    if (moved == other) {
      if (otherlayout > movedlayout) {
        ++other;
      } else {
        ++moved;
      }
    }
  }

  int scale_;
  int tab_;
  int scalelayout_;
  int tablayout_;
};

int rowsof(const FileBlock& file, const TextWindow& window, const LineRecord* line) {
  return issentinel(file, line) ? 1 : window.rowsfor(line->text());
}

// Looks for the line outward from the current line in both directions at
// once, so a line near the current one is found in a few steps.
LineRecord* findnear(const FileBlock& file, const LineRecord* wanted) {
  if (wanted == nullptr) return nullptr;
  LineRecord* up = file.currentline;
  LineRecord* down = file.currentline;
  while (up != nullptr || down != nullptr) {
    if (up == wanted) return up;
    if (down == wanted) return down;
    if (up != nullptr) up = up->previous;
    if (down != nullptr) down = down->next;
  }
  return nullptr;
}

}  // namespace

LineRecord* forwardwalk(const LogicalScreen& screen, LineRecord* lastline) {
  const FileBlock& file = *screen.file;
  const TextWindow window = textwindow(screen);
  Markers markers(screen);
  LineRecord* line = lastline;
  const int currentrow = screen.currentrow;
  int row = screen.firstfilerow;
  while (row < currentrow) {
    if (line == file.endoffile) break;
    const int first = row;
    const bool marker = markers.at(row);
    const int needed = marker ? 1 : rowsof(file, window, line);
    for (int r = row + 1; r < row + needed; ++r) markers.push(r);
    row += needed;
    if (row > currentrow) {
      if (line != file.topoffile) line = line->previous;
      break;
    }
    if (first < screen.lastfilerow && !marker) line = line->next;
  }
  return line;
}

LineRecord* backwardwalk(const LogicalScreen& screen, LineRecord* firstline) {
  const FileBlock& file = *screen.file;
  const TextWindow window = textwindow(screen);
  Markers markers(screen);
  LineRecord* line = firstline;
  const int currentrow = screen.currentrow;
  int row = screen.lastfilerow;
  while (row > currentrow) {
    if (line == file.topoffile) break;
    int top = row;
    if (markers.at(row)) {
      row -= 1;
    } else {
      const int needed = rowsof(file, window, line);
      const int lowest = markers.stepaside(row, needed);
      top = lowest - needed + 1;
      row = top - 1;
    }
    if (top > screen.firstfilerow && !markers.at(top)) line = line->previous;
  }
  return line;
}

LineRecord* shownlastline(const LogicalScreen& screen, const FileBlock& file) {
  return findnear(file, screen.lastline);
}

LineRecord* shownfirstline(const LogicalScreen& screen, const FileBlock& file) {
  return findnear(file, screen.firstline);
}

}  // namespace ostrel
