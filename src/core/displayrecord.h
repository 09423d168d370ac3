// The one record that gives the screen's size and kind, with its buffer of
// cells. Every subsystem reads the size from it; the drawing primitives that
// write its cells are the screen buffer's (devices/screenbuffer.h).
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace ostrel {

// A cell: the character byte, then the attribute byte (foreground bits 0-2,
// intensity bit 3, background bits 4-6, blink bit 7).
struct Cell {
  uint8_t character = ' ';
  uint8_t attribute = 0;
  bool operator==(const Cell&) const = default;
};

struct DisplayRecord {
  bool colour = true;            // colour display; false is monochrome
  int16_t columns = 80;
  int16_t lastrow = 24;
  std::array<int16_t, 16> colourmap{};
  std::vector<Cell> cells;       // (lastrow + 1) x columns

  // The drawn cursor and whether a primitive has overwritten its cell.
  int16_t cursorrow = 0;
  int16_t cursorcolumn = 0;
  bool cursoroverwritten = true;
  int16_t lowestrow = 0;
  int16_t lowestcolumn = 0;

  int rows() const { return lastrow + 1; }
  bool inside(int row, int column) const {
    return row >= 0 && row <= lastrow && column >= 0 && column < columns;
  }
  Cell& at(int row, int column) { return cells[static_cast<std::size_t>(row * columns + column)]; }
  const Cell& at(int row, int column) const {
    return cells[static_cast<std::size_t>(row * columns + column)];
  }
  // Sizes the buffer for a screen of rows x columns, all cells blank.
  void resize(int rows, int columns);
};

}  // namespace ostrel
