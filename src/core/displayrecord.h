// The one record that gives the screen's size and kind, with its buffer of
// cells. Every subsystem reads the size from it; the drawing primitives that
// write its cells are the screen buffer's (devices/screenbuffer.h).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace ostrel {

// What a cell's character is. A byte is shown as its code page 437 glyph (the
// designed screen: a byte file's text, the editor's own boxes and lines). The
// other kinds hold UTF-8 text: a character above ASCII by its code point; a
// character with combining marks by its number in the display's cluster
// list; the right half of a wide character, drawn by the cell before it; and
// a wide character cut by the edge of a view, drawn as a placeholder and
// never read back as text.
enum class CellKind : uint8_t { Byte, Char, Cluster, Follow, Cut };

// A cell: the character (a byte, a code point or a cluster number, by its
// kind), the attribute byte (foreground bits 0-2, intensity bit 3, background
// bits 4-6, blink bit 7) and the kind.
struct Cell {
  uint32_t character = ' ';
  uint8_t attribute = 0;
  CellKind kind = CellKind::Byte;
  bool operator==(const Cell&) const = default;
};

struct DisplayRecord {
  bool colour = true;            // colour display; false is monochrome
  int16_t columns = 80;
  int16_t lastrow = 24;
  std::array<int16_t, 16> colourmap{};
  std::vector<Cell> cells;       // (lastrow + 1) x columns
  // The UTF-8 bytes of each character with combining marks that a Cluster
  // cell has held, each once: a cell names one by its place here.
  std::vector<std::string> clusters;
  std::unordered_map<std::string, uint32_t> clusternumbers;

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
  // The number of a cluster's bytes in the cluster list, added when new.
  uint32_t clusternumber(const std::string& bytes);
};

}  // namespace ostrel
