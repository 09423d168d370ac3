/*
 * Writes, reads and edits runs of cells in the grid of a DisplayRecord; these routines change only
 * the record and send nothing to a device. A run is first clipped to its row, so callers may pass
 * a start left of the screen or a count past its edge. Writers of characters then repair any wide
 * character they would split, because its two halves lie in neighbouring cells. The drawn cursor
 * is a colour swap kept in the grid itself, so a routine that replaces attributes must note when
 * it has wiped that swap out, and placecursor relies on the note.
 */
#include "devices/screenbuffer.h"

#include <algorithm>

#include "devices/cellfield.h"

namespace ostrel {

namespace {

// The part of [column, column + count) that lies on the row, or false.
bool cliprun(const DisplayRecord& d, int row, int& column, int& count, int* skipped = nullptr) {
  if (row < 0 || row > d.lastrow || count <= 0) return false;
  int skip = 0;
  // With column -3 and count 10, skip becomes 3, count 7 and column 0. The caller needs skip to
  // start that far into its text.
  if (column < 0) {
    skip = -column;
    count -= skip;
    column = 0;
  }
  if (skipped != nullptr) *skipped = skip;
  // A column at or past the right edge makes count zero or negative here, so the result is false.
  count = std::min(count, d.columns - column);
  return count > 0;
}

// Call this with an already clipped run, and only where attributes were written: a change of
// character alone leaves the cursor's swapped colours in place.
void noteoverwrite(DisplayRecord& d, int row, int column, int count) {
  if (row == d.cursorrow && d.cursorcolumn >= column && d.cursorcolumn < column + count) {
    d.cursoroverwritten = true;
  }
}

// Before cells [column, column + count) of the row are written: a wide
// character of which only one half is written over keeps the other half as
// a placeholder. Nothing to do on a row of bytes (the two checks fail).
void breakhalves(DisplayRecord& d, int row, int column, int count) {
  if (column > 0 && d.at(row, column).kind == CellKind::Follow) {
    Cell& head = d.at(row, column - 1);
    if (head.kind == CellKind::Char || head.kind == CellKind::Cluster) head = cutof(head);
  }
  const int after = column + count;
  // Changing the kind is enough, since a Follow cell already stores its character in the form that
  // cutof produces.
  if (after < d.columns && d.at(row, after).kind == CellKind::Follow) d.at(row, after).kind = CellKind::Cut;
}

}  // namespace

// Reverses cutof. The kCutCluster bit tells a cluster number from a character code, a difference
// that the kind Cut no longer shows. It works for a Follow cell too, which stores the same form.
Cell uncut(const Cell& cut) {
  Cell whole = cut;
  if ((cut.character & kCutCluster) != 0) {
    whole.character = cut.character & ~kCutCluster;
    whole.kind = CellKind::Cluster;
  } else {
    whole.kind = CellKind::Char;
  }
  return whole;
}

Cell cutof(const Cell& whole) {
  Cell cut = whole;
  if (whole.kind == CellKind::Cluster) cut.character = whole.character | kCutCluster;
  cut.kind = CellKind::Cut;
  return cut;
}

std::string characterbytes(const DisplayRecord& d, const Cell& cell) {
  switch (cell.kind) {
    case CellKind::Byte: return std::string(1, static_cast<char>(cell.character));
    case CellKind::Char: return utf8of(cell.character);
    case CellKind::Cluster:
      return cell.character < d.clusters.size() ? d.clusters[cell.character] : std::string(1, ' ');
    case CellKind::Follow:
    // The recursion ends after one step, since uncut returns only Char or Cluster.
    case CellKind::Cut: return characterbytes(d, uncut(cell));
  }
  return std::string(1, ' ');
}

// Draws the text columns [first, first + count) from the given screen column on, leaving
// attributes alone. Text columns and byte offsets differ here, so the text is walked from its
// start even when first is large.
int putcolumns(DisplayRecord& d, int row, int column, std::string_view text, int first, int count,
               Encoding encoding) {
  // Columns before the text are skipped, not blanked: first -2 with column 5 and count 10 becomes
  // first 0, column 7 and count 8.
  if (first < 0) {
    column -= first;
    count += first;
    first = 0;
  }
  if (encoding == Encoding::Bytes || isascii(text)) {
    // One byte a column: exactly what puttext does.
    if (static_cast<std::size_t>(first) >= text.size() || count <= 0) return 0;
    const std::string_view part = text.substr(static_cast<std::size_t>(first), static_cast<std::size_t>(count));
    puttext(d, row, column, part);
    return static_cast<int>(part.size());
  }
  int skip = 0;
  if (!cliprun(d, row, column, count, &skip)) return 0;
  first += skip;
  const int last = first + count;  // the columns drawn: [first, last)
  Cell* cells = &d.at(row, column);
  // Must be read before the loop, which overwrites this cell. The repair itself waits until it is
  // known that something was written.
  const bool onfollow = cells[0].kind == CellKind::Follow;
  int written = 0;
  int at = 0;  // the text column of the character at offset
  for (std::size_t offset = 0; offset < text.size() && at < last;) {
    const TextChar c = charat(text, offset, encoding);
    const int end = at + c.width;
    if (end > first) {
      // The first byte is the fallback: a single byte, or a sequence that does not decode, stays a
      // Byte cell.
      Cell cell{static_cast<unsigned char>(text[offset]), 0, CellKind::Byte};
      if (c.length > 1) {
        const Decoded code = decodeutf8(text, offset);
        // One code point that fills the whole character fits in the cell. A longer character, made
        // of several code points, goes into the display's cluster list and the cell holds its
        // number.
        if (code.valid && static_cast<std::size_t>(code.length) == c.length) {
          cell.character = code.code;
          cell.kind = CellKind::Char;
        } else if (code.valid) {
          cell.character = d.clusternumber(std::string(text.substr(offset, c.length)));
          cell.kind = CellKind::Cluster;
        }
      }
      if (c.width == 2 && (at < first || end > last)) {
        // Only one half lies in the columns drawn.
        Cell& half = cells[std::max(at, first) - first];
        half.character = cutof(cell).character;
        half.kind = CellKind::Cut;
      } else {
        Cell& head = cells[at - first];
        head.character = cell.character;
        head.kind = cell.kind;
        if (c.width == 2) {
          Cell& follow = cells[at + 1 - first];
          // The right half carries the character too, so it can still be identified if the left
          // half is overwritten.
          follow.character = cutof(cell).character;
          follow.kind = CellKind::Follow;
        }
      }
      written = std::min(end, last) - first;
    }
    at = end;
    offset = c.end();
  }
  if (written > 0) {
    if (onfollow && column > 0) {
      Cell& head = d.at(row, column - 1);
      if (head.kind == CellKind::Char || head.kind == CellKind::Cluster) head = cutof(head);
    }
    // The text ended on the left half of an older wide character, whose right half now stands
    // alone.
    if (column + written < d.columns && cells[written].kind == CellKind::Follow) cells[written].kind = CellKind::Cut;
  }
  return written;
}

void putstring(DisplayRecord& d, int row, int column, std::string_view text, uint8_t attribute) {
  int count = static_cast<int>(text.size());
  int skip = 0;
  if (!cliprun(d, row, column, count, &skip)) return;
  breakhalves(d, row, column, count);
  Cell* cell = &d.at(row, column);
  for (int i = 0; i < count; ++i) cell[i] = {static_cast<uint8_t>(text[static_cast<std::size_t>(skip + i)]), attribute};
  // The attribute of each cell was replaced, and with it the cursor's colours if it stood here.
  noteoverwrite(d, row, column, count);
}

// Attributes stay as they are, so a cursor within the run remains visible and needs no note.
void puttext(DisplayRecord& d, int row, int column, std::string_view text) {
  int count = static_cast<int>(text.size());
  int skip = 0;
  if (!cliprun(d, row, column, count, &skip)) return;
  breakhalves(d, row, column, count);
  Cell* cell = &d.at(row, column);
  for (int i = 0; i < count; ++i) {
    cell[i].character = static_cast<uint8_t>(text[static_cast<std::size_t>(skip + i)]);
    cell[i].kind = CellKind::Byte;
  }
}

// Bytes below 0x80, bytes of Cp437 and bytes the page has no character for stay Byte cells.
Cell codepagecell(uint8_t byte, CodePage page) {
  if (byte >= 0x80 && page != CodePage::Cp437) {
    if (const char32_t code = charofbyte(page, byte); code != 0) return Cell{code, 0, CellKind::Char};
  }
  return Cell{byte, 0, CellKind::Byte};
}

// Each cell gives exactly one byte, so offsets in the result of getcodepagerow match columns.
// Clusters, halves of wide characters and characters outside the page become blanks.
char codepagebyte(const Cell& cell, CodePage page) {
  if (cell.kind == CellKind::Byte) return cell.character == 0 ? ' ' : static_cast<char>(cell.character);
  if (cell.kind == CellKind::Char) {
    if (const std::optional<uint8_t> byte = byteofchar(page, cell.character)) return static_cast<char>(*byte);
  }
  return ' ';
}

int putcodepage(DisplayRecord& d, int row, int column, std::string_view text, int first, int count, CodePage page) {
  if (first < 0) {
    column -= first;
    count += first;
    first = 0;
  }
  if (static_cast<std::size_t>(first) >= text.size() || count <= 0) return 0;
  const std::string_view part = text.substr(static_cast<std::size_t>(first), static_cast<std::size_t>(count));
  int cells = static_cast<int>(part.size());
  int skip = 0;
  if (!cliprun(d, row, column, cells, &skip)) return 0;
  breakhalves(d, row, column, cells);
  Cell* cell = &d.at(row, column);
  for (int i = 0; i < cells; ++i) {
    const Cell shown = codepagecell(static_cast<uint8_t>(part[static_cast<std::size_t>(skip + i)]), page);
    cell[i].character = shown.character;
    cell[i].kind = shown.kind;
  }
  return static_cast<int>(part.size());
}

std::string getcodepagerow(const DisplayRecord& d, int row, int column, int count, CodePage page) {
  if (!cliprun(d, row, column, count)) return std::string();
  std::string text;
  text.reserve(static_cast<std::size_t>(count));
  const Cell* cells = &d.at(row, column);
  for (int i = 0; i < count; ++i) text.push_back(codepagebyte(cells[i], page));
  return text;
}

void fillcells(DisplayRecord& d, int row, int column, uint8_t character, uint8_t attribute, int count) {
  if (!cliprun(d, row, column, count)) return;
  breakhalves(d, row, column, count);
  std::fill_n(&d.at(row, column), count, Cell{character, attribute});
  noteoverwrite(d, row, column, count);
}

void fillchars(DisplayRecord& d, int row, int column, uint8_t character, int count) {
  if (!cliprun(d, row, column, count)) return;
  breakhalves(d, row, column, count);
  Cell* cell = &d.at(row, column);
  for (int i = 0; i < count; ++i) {
    cell[i].character = character;
    cell[i].kind = CellKind::Byte;
  }
}

// Characters are untouched, so no wide character can be split, but the cursor's swap is lost and
// must be noted.
void fillattrs(DisplayRecord& d, int row, int column, uint8_t attribute, int count) {
  if (!cliprun(d, row, column, count)) return;
  Cell* cell = &d.at(row, column);
  for (int i = 0; i < count; ++i) cell[i].attribute = attribute;
  noteoverwrite(d, row, column, count);
}

void setchar(DisplayRecord& d, int row, int column, uint8_t character) {
  if (!d.inside(row, column)) return;
  breakhalves(d, row, column, 1);
  Cell& cell = d.at(row, column);
  cell.character = character;
  cell.kind = CellKind::Byte;
}

void putshowntext(DisplayRecord& d, int row, int column, std::string_view text, uint8_t attribute, bool utf8) {
  if (!utf8 || isascii(text)) {
    putstring(d, row, column, text, attribute);
    return;
  }
  const int written = putcolumns(d, row, column, text, 0, d.columns, Encoding::Utf8);
  // A negative column was clipped to 0 by putcolumns, and written counts from there, so the
  // attributes must start at the same place.
  fillattrs(d, row, std::max(column, 0), attribute, written);
}

std::string celltext(const DisplayRecord& d, const Cell* cells, std::size_t count) {
  std::string text;
  text.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    const Cell& cell = cells[i];
    switch (cell.kind) {
      case CellKind::Byte: text.push_back(cell.character == 0 ? ' ' : static_cast<char>(cell.character)); break;
      case CellKind::Char: appendutf8(text, cell.character); break;
      case CellKind::Cluster: text += characterbytes(d, cell); break;
      case CellKind::Follow:
        // A right half normally adds nothing, as its left half gave the whole character. At the
        // start of the range that left half lies outside, so a blank keeps the column.
        if (i == 0) text.push_back(' ');
        break;
      case CellKind::Cut: text.push_back(' '); break;
    }
  }
  return text;
}

std::string getrow(const DisplayRecord& d, int row, int column, int count) {
  if (!cliprun(d, row, column, count)) return std::string();
  return celltext(d, &d.at(row, column), static_cast<std::size_t>(count));
}

// The column just after the last non-blank cell, but not left of column nor beyond the last
// column. Text ending in column 9 gives 10; on 80 columns, text ending in column 79 gives 79. A
// row off the screen returns column unchanged.
int textend(const DisplayRecord& d, int row, int column) {
  if (row < 0 || row > d.lastrow) return column;
  int end = d.columns;
  while (end > column && end > 0 && spacecell(d.at(row, end - 1))) --end;
  return std::min(std::max(end, column), d.columns - 1);
}

namespace {

// Both ends are inclusive: on 80 columns, row 2 from 5 to 9 gives cells 165 to 169.
CellField rowfield(const DisplayRecord& d, int row, int first, int last) {
  const auto start = static_cast<std::size_t>(row * d.columns);
  return {start + static_cast<std::size_t>(first), start + static_cast<std::size_t>(last)};
}

}  // namespace

// Shifts the field [first, last] right by one and puts the character at first; attributes do not
// move. Returns -1, with nothing changed, when the row or field is empty or off the screen, or
// there is no room.
int insertchar(DisplayRecord& d, int row, int first, int last, uint8_t character) {
  if (row < 0 || row > d.lastrow) return -1;
  first = std::max(first, 0);
  last = std::min(last, d.columns - 1);
  if (first > last) return -1;
  const CellField field = rowfield(d, row, first, last);
  if (!allbytes(d, field)) {
    // Characters of UTF-8 text move whole.
    return insertwhole(d, field, field.begin, Cell{character, 0, CellKind::Byte}, 1) ? 1 : -1;
  }
  // The last cell must be blank, or the shift would push its character out of the field. This also
  // keeps c + 1 below within the field.
  if (d.at(row, last).character != ' ') return -1;
  int lastused = last;
  while (lastused >= first && d.at(row, lastused).character == ' ') --lastused;
  // Runs from right to left so that each character is copied before its cell is overwritten. "abc"
  // at columns 10 to 12 moves to 11 to 13 and the result is 3; a blank field gives 0.
  for (int c = lastused; c >= first; --c) d.at(row, c + 1).character = d.at(row, c).character;
  d.at(row, first).character = character;
  return lastused + 1 - first;
}

void deletechar(DisplayRecord& d, int row, int column, int last) {
  if (row < 0 || row > d.lastrow) return;
  column = std::max(column, 0);
  last = std::min(last, d.columns - 1);
  if (column > last) return;
  const CellField field = rowfield(d, row, column, last);
  if (!allbytes(d, field)) {
    deletewhole(d, field, field.begin);
    return;
  }
  for (int c = column; c < last; ++c) d.at(row, c).character = d.at(row, c + 1).character;
  // The shift leaves the last character standing twice, so its old cell is blanked.
  d.at(row, last).character = ' ';
}

void swapcolors(DisplayRecord& d, int row, int column) {
  if (!d.inside(row, column)) return;
  uint8_t& a = d.at(row, column).attribute;
  // Exchanges the two three-bit colours and keeps bits 0x88: 0x1E becomes 0x69, and a second call
  // restores 0x1E. The cursor is drawn and removed by this same call.
  a = static_cast<uint8_t>((a & 0x88) | ((a & 0x07) << 4) | ((a & 0x70) >> 4));
}

// Moves the drawn cursor, wrapping a position past one edge to the opposite one. The caller's row
// and column are updated to the place used.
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
  // The cursor stands on the left half of a wide character.
  if (column > 0 && d.inside(row, column) && d.at(row, column).kind == CellKind::Follow) --column;
  // The old cell is swapped back only if its swap still exists; after an overwrite, swapping would
  // draw a false cursor there. This must come before the new swap, so that staying on the same
  // cell leaves it drawn.
  if (!d.cursoroverwritten) swapcolors(d, d.cursorrow, d.cursorcolumn);
  swapcolors(d, row, column);
  d.cursorrow = static_cast<int16_t>(row);
  d.cursorcolumn = static_cast<int16_t>(column);
  d.cursoroverwritten = false;
}

void clearscreen(DisplayRecord& d, uint8_t attribute) {
  std::fill(d.cells.begin(), d.cells.end(), Cell{' ', attribute});
  // The whole grid was replaced, so the cursor's swap is gone wherever it stood.
  d.cursoroverwritten = true;
}

// All four edges are inclusive: left 10 and right 19 clear 10 columns. Only rows are limited here,
// as fillcells clips the columns and ignores a width of zero or less.
void clearbox(DisplayRecord& d, int top, int left, int bottom, int right, uint8_t attribute) {
  for (int row = std::max(top, 0); row <= std::min(bottom, static_cast<int>(d.lastrow)); ++row) {
    fillcells(d, row, left, ' ', attribute, right - left + 1);
  }
}

}  // namespace ostrel
