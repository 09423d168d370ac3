#include "devices/screenbuffer.h"

#include <algorithm>

namespace ostrel {

namespace {

// The part of [column, column + count) that lies on the row, or false.
bool cliprun(const DisplayRecord& d, int row, int& column, int& count, int* skipped = nullptr) {
  if (row < 0 || row > d.lastrow || count <= 0) return false;
  int skip = 0;
  if (column < 0) {
    skip = -column;
    count -= skip;
    column = 0;
  }
  if (skipped != nullptr) *skipped = skip;
  count = std::min(count, d.columns - column);
  return count > 0;
}

void noteoverwrite(DisplayRecord& d, int row, int column, int count) {
  if (row == d.cursorrow && d.cursorcolumn >= column && d.cursorcolumn < column + count) {
    d.cursoroverwritten = true;
  }
}

}  // namespace

void putstring(DisplayRecord& d, int row, int column, std::string_view text, uint8_t attribute) {
  int count = static_cast<int>(text.size());
  int skip = 0;
  if (!cliprun(d, row, column, count, &skip)) return;
  Cell* cell = &d.at(row, column);
  for (int i = 0; i < count; ++i) cell[i] = {static_cast<uint8_t>(text[static_cast<std::size_t>(skip + i)]), attribute};
  noteoverwrite(d, row, column, count);
}

void puttext(DisplayRecord& d, int row, int column, std::string_view text) {
  int count = static_cast<int>(text.size());
  int skip = 0;
  if (!cliprun(d, row, column, count, &skip)) return;
  Cell* cell = &d.at(row, column);
  for (int i = 0; i < count; ++i) cell[i].character = static_cast<uint8_t>(text[static_cast<std::size_t>(skip + i)]);
}

void putpart(DisplayRecord& d, int row, int column, std::string_view text, int first, int count) {
  if (first < 0 || static_cast<std::size_t>(first) >= text.size()) return;
  std::string_view part = text.substr(static_cast<std::size_t>(first), static_cast<std::size_t>(std::max(count, 0)));
  const auto nul = part.find('\0');
  if (nul != std::string_view::npos) part = part.substr(0, nul);
  puttext(d, row, column, part);
}

void putcells(DisplayRecord& d, int row, int column, const uint8_t block[10]) {
  for (int i = 0; i < 5; ++i) {
    if (!d.inside(row, column + i)) continue;
    d.at(row, column + i) = {block[i], block[5 + i]};
  }
  noteoverwrite(d, row, column, 5);
}

void fillcells(DisplayRecord& d, int row, int column, uint8_t character, uint8_t attribute, int count) {
  if (!cliprun(d, row, column, count)) return;
  std::fill_n(&d.at(row, column), count, Cell{character, attribute});
  noteoverwrite(d, row, column, count);
}

void fillchars(DisplayRecord& d, int row, int column, uint8_t character, int count) {
  if (!cliprun(d, row, column, count)) return;
  Cell* cell = &d.at(row, column);
  for (int i = 0; i < count; ++i) cell[i].character = character;
}

void fillattrs(DisplayRecord& d, int row, int column, uint8_t attribute, int count) {
  if (!cliprun(d, row, column, count)) return;
  Cell* cell = &d.at(row, column);
  for (int i = 0; i < count; ++i) cell[i].attribute = attribute;
  noteoverwrite(d, row, column, count);
}

void setchar(DisplayRecord& d, int row, int column, uint8_t character) {
  if (d.inside(row, column)) d.at(row, column).character = character;
}

std::string getrow(const DisplayRecord& d, int row, int column, int count) {
  std::string text;
  if (!cliprun(d, row, column, count)) return text;
  text.reserve(static_cast<std::size_t>(count));
  const Cell* cell = &d.at(row, column);
  for (int i = 0; i < count; ++i) text.push_back(cell[i].character == 0 ? ' ' : static_cast<char>(cell[i].character));
  return text;
}

int textend(const DisplayRecord& d, int row, int column) {
  if (row < 0 || row > d.lastrow) return column;
  int end = d.columns;
  while (end > column && end > 0 && d.at(row, end - 1).character == ' ') --end;
  return std::min(std::max(end, column), d.columns - 1);
}

int insertchar(DisplayRecord& d, int row, int first, int last, uint8_t character) {
  if (row < 0 || row > d.lastrow) return -1;
  first = std::max(first, 0);
  last = std::min(last, d.columns - 1);
  if (first > last) return -1;
  if (d.at(row, last).character != ' ') return -1;
  int lastused = last;
  while (lastused >= first && d.at(row, lastused).character == ' ') --lastused;
  for (int c = lastused; c >= first; --c) d.at(row, c + 1).character = d.at(row, c).character;
  d.at(row, first).character = character;
  return lastused + 1 - first;
}

void deletechar(DisplayRecord& d, int row, int column, int last) {
  if (row < 0 || row > d.lastrow) return;
  column = std::max(column, 0);
  last = std::min(last, d.columns - 1);
  if (column > last) return;
  for (int c = column; c < last; ++c) d.at(row, c).character = d.at(row, c + 1).character;
  d.at(row, last).character = ' ';
}

void swapcolors(DisplayRecord& d, int row, int column) {
  if (!d.inside(row, column)) return;
  uint8_t& a = d.at(row, column).attribute;
  a = static_cast<uint8_t>((a & 0x88) | ((a & 0x07) << 4) | ((a & 0x70) >> 4));
}

void placecursor(DisplayRecord& d, int& row, int& column) {
  if (row > d.lastrow) {
    row = d.lowestrow;
  } else if (row < d.lowestrow) {
    row = d.lastrow;
  }
  if (column > d.columns - 1) {
    column = d.lowestcolumn;
  } else if (column < d.lowestcolumn) {
    column = d.columns - 1;
  }
  if (!d.cursoroverwritten) swapcolors(d, d.cursorrow, d.cursorcolumn);
  swapcolors(d, row, column);
  d.cursorrow = static_cast<int16_t>(row);
  d.cursorcolumn = static_cast<int16_t>(column);
  d.cursoroverwritten = false;
}

void clearscreen(DisplayRecord& d, uint8_t attribute) {
  std::fill(d.cells.begin(), d.cells.end(), Cell{' ', attribute});
  d.cursoroverwritten = true;
}

void clearbox(DisplayRecord& d, int top, int left, int bottom, int right, uint8_t attribute) {
  for (int row = std::max(top, 0); row <= std::min(bottom, static_cast<int>(d.lastrow)); ++row) {
    fillcells(d, row, left, ' ', attribute, right - left + 1);
  }
}

}  // namespace ostrel
