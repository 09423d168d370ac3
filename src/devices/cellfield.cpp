#include "devices/cellfield.h"

#include <vector>

#include "core/textcolumns.h"
#include "devices/screenbuffer.h"

namespace ostrel {

namespace {

// One character of a field: the cell that holds it whole, and its cells.
struct Whole {
  Cell cell;
  int width = 1;
};

bool rowlast(const DisplayRecord& d, std::size_t index) {
  return (index + 1) % static_cast<std::size_t>(d.columns) == 0;
}

bool ishead(const Cell& cell) { return cell.kind == CellKind::Char || cell.kind == CellKind::Cluster; }

// Whether the cells at index and index + 1 are one wide character.
bool widepair(const DisplayRecord& d, std::size_t index, std::size_t end) {
  if (index >= end) return false;
  const Cell& left = d.cells[index];
  const Cell& right = d.cells[index + 1];
  if (ishead(left) && right.kind == CellKind::Follow) return true;
  return rowlast(d, index) && cutpair(left, right);
}

// The last cell the field's characters may move in: a lone Cut at the end
// (a character cut by the view's edge) stays where it is.
std::size_t movableend(const DisplayRecord& d, CellField field) {
  const Cell& last = d.cells[field.end];
  if (last.kind != CellKind::Cut || field.end == field.begin) return field.end;
  if (widepair(d, field.end - 1, field.end)) return field.end;
  return field.end - 1;
}

Cell blankof(const Cell& cell) { return Cell{' ', cell.attribute, CellKind::Byte}; }

// Puts one character's cells at index (attributes stay): a wide one as its
// cell and a Follow, or as two Cut cells where the row ends under it.
void lay(DisplayRecord& d, std::size_t index, const Whole& whole) {
  Cell& head = d.cells[index];
  if (whole.width == 1) {
    head.character = whole.cell.character;
    head.kind = whole.cell.kind;
    return;
  }
  Cell& tail = d.cells[index + 1];
  const Cell cut = cutof(whole.cell);
  if (rowlast(d, index)) {
    head.character = cut.character;
    head.kind = CellKind::Cut;
    tail.character = cut.character;
    tail.kind = CellKind::Cut;
  } else {
    head.character = whole.cell.character;
    head.kind = whole.cell.kind;
    tail.character = cut.character;
    tail.kind = CellKind::Follow;
  }
}

// The characters from index to last, in order.
std::vector<Whole> wholes(const DisplayRecord& d, std::size_t index, std::size_t last) {
  std::vector<Whole> found;
  for (std::size_t i = index; i <= last;) {
    const Cell& cell = d.cells[i];
    if (widepair(d, i, last)) {
      found.push_back({cell.kind == CellKind::Cut ? uncut(cell) : cell, 2});
      i += 2;
    } else {
      // A Follow without its character is a placeholder as a Cut is.
      found.push_back({cell.kind == CellKind::Follow ? cutof(uncut(cell)) : cell, 1});
      ++i;
    }
  }
  return found;
}

void layall(DisplayRecord& d, std::size_t index, std::size_t last, const std::vector<Whole>& list) {
  std::size_t at = index;
  for (const Whole& whole : list) {
    if (at + static_cast<std::size_t>(whole.width) - 1 > last) break;
    lay(d, at, whole);
    at += static_cast<std::size_t>(whole.width);
  }
  for (; at <= last; ++at) d.cells[at] = blankof(d.cells[at]);
}

}  // namespace

bool allbytes(const DisplayRecord& d, CellField field) {
  for (std::size_t i = field.begin; i <= field.end; ++i) {
    if (d.cells[i].kind != CellKind::Byte) return false;
  }
  return true;
}

std::size_t charstart(const DisplayRecord& d, CellField field, std::size_t index) {
  if (index <= field.begin) return index;
  const Cell& cell = d.cells[index];
  if (cell.kind == CellKind::Follow && ishead(d.cells[index - 1])) return index - 1;
  if (cell.kind == CellKind::Cut && rowlast(d, index - 1) && cutpair(d.cells[index - 1], cell)) return index - 1;
  return index;
}

int charcells(const DisplayRecord& d, CellField field, std::size_t index) {
  return widepair(d, index, field.end) ? 2 : 1;
}

bool insertwhole(DisplayRecord& d, CellField field, std::size_t index, Cell character, int width) {
  const std::size_t last = movableend(d, field);
  if (index > last || index + static_cast<std::size_t>(width) - 1 > last) return false;
  index = charstart(d, field, index);
  std::vector<Whole> list = wholes(d, index, last);
  // The blanks at the end make room; anything else there refuses.
  int room = static_cast<int>(last - index + 1) - width;
  int used = 0;
  for (const Whole& whole : list) used += whole.width;
  while (used > room && !list.empty() && spacecell(list.back().cell)) {
    used -= list.back().width;
    list.pop_back();
  }
  if (used > room) return false;
  list.insert(list.begin(), Whole{character, width});
  layall(d, index, last, list);
  return true;
}

void deletewhole(DisplayRecord& d, CellField field, std::size_t index) {
  const std::size_t last = movableend(d, field);
  if (index > last) return;
  index = charstart(d, field, index);
  std::vector<Whole> list = wholes(d, index, last);
  if (!list.empty()) list.erase(list.begin());
  layall(d, index, last, list);
}

bool overtype(DisplayRecord& d, CellField field, std::size_t index, Cell character, int width) {
  const std::size_t stop = index + static_cast<std::size_t>(width) - 1;
  if (stop > field.end) return false;
  // Every character touching the cells typed over goes whole.
  for (std::size_t i = index; i <= stop;) {
    const std::size_t start = charstart(d, field, i);
    const std::size_t cells = static_cast<std::size_t>(charcells(d, field, start));
    for (std::size_t j = start; j < start + cells; ++j) d.cells[j] = blankof(d.cells[j]);
    i = start + cells;
  }
  lay(d, index, Whole{character, width});
  return true;
}

bool combine(DisplayRecord& d, CellField field, std::size_t index, char32_t mark) {
  if (index <= field.begin) return false;
  const std::size_t start = charstart(d, field, index - 1);
  Cell& cell = d.cells[start];
  const bool printable = cell.kind == CellKind::Byte && cell.character >= 0x21 && cell.character < 0x7F;
  if (!printable && !ishead(cell)) return false;
  const int width = charcells(d, field, start);
  std::string bytes = characterbytes(d, cell);
  appendutf8(bytes, mark);
  lay(d, start, Whole{Cell{d.clusternumber(bytes), cell.attribute, CellKind::Cluster}, width});
  return true;
}

Cell typedcell(char32_t code) {
  if (code < 0x80) return Cell{code, 0, CellKind::Byte};
  return Cell{code, 0, CellKind::Char};
}

}  // namespace ostrel
