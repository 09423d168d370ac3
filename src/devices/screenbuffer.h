// The editor's own screen buffer of cells and its primitives. All drawing
// goes here; nothing is visible until the buffer is shown. The primitives
// clip at the buffer's edges, so nothing is ever written outside it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/codepages.h"
#include "core/displayrecord.h"
#include "core/textcolumns.h"

namespace ostrel {

// The byte primitives (putstring ... setchar, insertchar, deletechar) write
// Byte cells: each byte is shown as its code page 437 glyph, as the editor's
// own boxes, lines and a byte file's text are. Where they cover one half of a
// wide character, the other half is left as a Cut cell (a placeholder), so
// that no cell ever shows half a character.
void putstring(DisplayRecord& d, int row, int column, std::string_view text, uint8_t attribute);
void puttext(DisplayRecord& d, int row, int column, std::string_view text);
void fillcells(DisplayRecord& d, int row, int column, uint8_t character, uint8_t attribute, int count);
void fillchars(DisplayRecord& d, int row, int column, uint8_t character, int count);
void fillattrs(DisplayRecord& d, int row, int column, uint8_t attribute, int count);
void setchar(DisplayRecord& d, int row, int column, uint8_t character);

// Text by columns. Draws the columns [first, first + count) of a text (from
// 0) into the cells from (row, column) on; characters and kinds only, the
// attributes stay. In bytes each byte is a Byte cell, exactly as puttext. In
// UTF-8 an ASCII or control byte (and a byte that is not valid UTF-8) is a
// Byte cell too; a character above ASCII is a Char cell, or a Cluster cell
// when combining marks follow it; a wide character takes a Follow cell after
// it; a wide character cut by either edge of the columns drawn (or of the
// buffer's row) is a Cut cell. Gives the number of cells written.
int putcolumns(DisplayRecord& d, int row, int column, std::string_view text, int first, int count,
               Encoding encoding);
// A byte file's text in its code page. A byte above ASCII that stands for a
// character is a Char cell of it; every other byte is a Byte cell (ASCII
// itself; a control or a hole of the code page its code page 437 picture), so
// that every byte is taken back as it was. In code page 437 every byte is a
// Byte cell, exactly as puttext.
Cell codepagecell(uint8_t byte, CodePage page);
// The byte a cell stands for in a code page: a Byte cell its byte (a NUL a
// blank), a Char cell its character's byte; any other cell a blank.
char codepagebyte(const Cell& cell, CodePage page);
// Draws the bytes [first, first + count) of a byte file's text from (row,
// column) on, each a cell by codepagecell; gives the number of cells written.
int putcodepage(DisplayRecord& d, int row, int column, std::string_view text, int first, int count, CodePage page);
// count cells of the row as the bytes of a code page.
std::string getcodepagerow(const DisplayRecord& d, int row, int column, int count, CodePage page);

// A text of the editor's own (a file name, a message, a command): in UTF-8
// when the locale is, else bytes; at most count columns.
inline int putshown(DisplayRecord& d, int row, int column, std::string_view text, int count, bool utf8) {
  return putcolumns(d, row, column, text, 0, count, utf8 ? Encoding::Utf8 : Encoding::Bytes);
}

// putstring for such a text: its cells take the attribute.
void putshowntext(DisplayRecord& d, int row, int column, std::string_view text, uint8_t attribute, bool utf8);

// Whether a cell shows a blank (a blank or a NUL byte).
inline bool blankcell(const Cell& cell) {
  return cell.kind == CellKind::Byte && (cell.character == ' ' || cell.character == 0);
}
// Whether the cell is a blank byte, as the field keys' full-field rule sees it.
inline bool spacecell(const Cell& cell) { return cell.kind == CellKind::Byte && cell.character == ' '; }
// A Cut cell's character: a code point, or a cluster number with this bit.
inline constexpr uint32_t kCutCluster = 0x80000000U;

// The text that cells show, as bytes: a Byte cell its byte (a NUL becoming a
// blank), a Char or Cluster cell the UTF-8 bytes of its character, a Follow
// cell nothing (its character is the cell's before it; one that starts the
// cells read gives a blank), a Cut cell a blank: it stands for a character
// the cells do not hold whole. The reader of a line's rows joins the two Cut
// halves of a wide character split across two rows (see cutpair).
std::string celltext(const DisplayRecord& d, const Cell* cells, std::size_t count);
// count cells of the row, as celltext reads them.
std::string getrow(const DisplayRecord& d, int row, int column, int count);
// The Char or Cluster cell that a Cut cell (or a Follow cell) stands for;
// and the Cut form of a Char or Cluster cell.
Cell uncut(const Cell& cut);
Cell cutof(const Cell& whole);
// Whether two cells are the halves of one wide character split across the
// end of a row and the start of the next: both Cut, the same character.
inline bool cutpair(const Cell& left, const Cell& right) {
  return left.kind == CellKind::Cut && right.kind == CellKind::Cut && left.character == right.character;
}
// The UTF-8 bytes of a Char, Cluster or Cut cell's character.
std::string characterbytes(const DisplayRecord& d, const Cell& cell);
int textend(const DisplayRecord& d, int row, int column);
int insertchar(DisplayRecord& d, int row, int first, int last, uint8_t character);
void deletechar(DisplayRecord& d, int row, int column, int last);
void swapcolors(DisplayRecord& d, int row, int column);
// Moves the drawn cursor; row and column are wrapped in place. The cursor
// never rests on a Follow cell: it goes to the character's first cell.
void placecursor(DisplayRecord& d, int& row, int& column);
void clearscreen(DisplayRecord& d, uint8_t attribute);
void clearbox(DisplayRecord& d, int top, int left, int bottom, int right, uint8_t attribute);

}  // namespace ostrel
