// Editing a field of cells by whole characters. A field is a run of cells in
// buffer order, [begin, end] (end inclusive): a command line, or a file
// line's text over its rows. A wide character is two cells (Char or Cluster,
// then Follow), or two Cut cells where it is split across the end of one row
// and the start of the next; the field keys insert, delete and type over
// whole characters and never leave one half alone.
//
// A Cut cell alone at the field's end is a character cut by the edge of the
// view: it is not the user's to move, so inserting and deleting shift the
// cells before it only (it stays, and is never taken back as text).
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/displayrecord.h"

namespace ostrel {

struct CellField {
  std::size_t begin = 0;
  std::size_t end = 0;  // the field's last cell
};

// Whether every cell of the field is a Byte cell: such a field is edited
// byte by byte, one cell a character.
bool allbytes(const DisplayRecord& d, CellField field);
// The first cell of the character that covers the cell at index.
std::size_t charstart(const DisplayRecord& d, CellField field, std::size_t index);
// The cells the character starting at index takes (1 or 2).
int charcells(const DisplayRecord& d, CellField field, std::size_t index);

// Inserts a character (its whole cell and its width in cells) at index,
// shifting the characters from there to the right. Refused (false, nothing
// changed) when the cells that would fall off the field's end are not all
// blanks, so that no character is ever pushed out or cut in half.
bool insertwhole(DisplayRecord& d, CellField field, std::size_t index, Cell character, int width);
// Removes the character covering index; the characters after it move left
// and blanks come in at the end.
void deletewhole(DisplayRecord& d, CellField field, std::size_t index);
// Types a character over the cells from index: every character it touches
// goes whole, the cells they freed become blanks (the columns after them stay
// where they are), and the typed one takes index (and index + 1 when wide).
// Refused (false) when a wide character does not fit before the field's end.
bool overtype(DisplayRecord& d, CellField field, std::size_t index, Cell character, int width);
// Adds a combining mark to the character before index (a printable ASCII
// byte, a Char or a Cluster), which becomes a Cluster. Refused (false) when
// no such character stands there.
bool combine(DisplayRecord& d, CellField field, std::size_t index, char32_t mark);

// The cell a typed character takes: a Byte for ASCII, else a Char.
Cell typedcell(char32_t code);

}  // namespace ostrel
