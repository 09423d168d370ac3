// Taking back into the file what the user typed on a logical screen: rows
// typed over in normal mode, new rows below the current line in input mode.
#include <algorithm>
#include <string>
#include <vector>

#include "devices/screenbuffer.h"
#include "screen/cursorrequest.h"
#include "screen/draw.h"
#include "screen/drawgeometry.h"
#include "devices/messages.h"
#include "core/editor.h"
#include "store/linestore.h"
#include "store/pieces.h"

namespace ostrel {

namespace {

constexpr int16_t kTypedLinePriority = 21;
constexpr int kAddFailed = 104;

std::string truncationtext(int count) {
  return std::to_string(count) + " line" + (count > 1 ? "s" : "") + " truncated";
}

int16_t at(const std::vector<int16_t>& rows, int row) {
  return row >= 0 && row < static_cast<int>(rows.size()) ? rows[static_cast<std::size_t>(row)] : 0;
}

bool changedat(const LogicalScreen& screen, int row) {
  return row >= 0 && row < static_cast<int>(screen.rowchanged.size()) &&
         screen.rowchanged[static_cast<std::size_t>(row)] != 0;
}

// The first and last lines that every screen of the file remembers from its
// drawing, so that a replaced record leaves none of them behind.
std::vector<LineRecord**> referencesto(FileBlock& file, const LineRecord* line) {
  std::vector<LineRecord**> found;
  for (auto& screen : file.editor.screens) {
    if (screen->file != &file) continue;
    if (screen->firstline == line) found.push_back(&screen->firstline);
    if (screen->lastline == line) found.push_back(&screen->lastline);
  }
  return found;
}

// A line's rows read back: the text and the columns it covers (from 0).
struct TypedText {
  std::string text;
  int first = 0;
  int end = 0;
};

// The cells of a line's rows in a UTF-8 file, as text. A wide character
// split across the end of a row and the start of the next is two Cut cells:
// it is read once. A lone Cut cell at either end of the rows is a character
// cut by the edge of the view: its column is left out, so that taking the
// row back never touches it; any other lone Cut cell reads as a blank.
void readcells(const DisplayRecord& d, const std::vector<Cell>& cells, const std::vector<bool>& rowstart,
               TypedText& typed) {
  std::size_t lo = 0;
  std::size_t hi = cells.size();
  auto paired = [&](std::size_t i) { return i + 1 < cells.size() && rowstart[i + 1] && cutpair(cells[i], cells[i + 1]); };
  if (hi > lo && cells[lo].kind == CellKind::Cut && !paired(lo)) {
    ++lo;
    ++typed.first;
  }
  if (hi > lo && cells[hi - 1].kind == CellKind::Cut && !(hi - 1 > lo && paired(hi - 2))) {
    --hi;
    --typed.end;
  }
  for (std::size_t i = lo; i < hi; ++i) {
    const Cell& cell = cells[i];
    if (cell.kind == CellKind::Cut && i + 1 < hi && paired(i)) {
      typed.text += characterbytes(d, cell);
      ++i;
    } else if (cell.kind == CellKind::Follow && i > lo) {
      // Its character is the cell's before it.
    } else {
      typed.text += celltext(d, &cell, 1);
    }
  }
}

// The screen's rows of one line, joined as typed: the first row from the
// first text column, the others from the left column, never past the last
// shown file column.
TypedText readline(const LogicalScreen& screen, const TextWindow& window, int first, int last) {
  const DisplayRecord& d = *screen.display;
  int room = std::max(window.last - window.first + 1, 0);
  const int onfirst = std::min(window.width, room);
  TypedText typed;
  typed.first = window.first - 1;
  if (!isutf8(window.encoding)) {
    typed.text = getcodepagerow(d, first, screen.firsttextcolumn, onfirst, window.codepage);
    room -= onfirst;
    for (int row = first + 1; row <= last && room > 0; ++row) {
      const int count = std::min(static_cast<int>(screen.width), room);
      typed.text += getcodepagerow(d, row, screen.leftcolumn, count, window.codepage);
      room -= count;
    }
    typed.end = typed.first + static_cast<int>(typed.text.size());
    return typed;
  }
  std::vector<Cell> cells;
  std::vector<bool> rowstart;
  auto take = [&](int row, int column, int count) {
    for (int i = 0; i < count; ++i) {
      if (!d.inside(row, column + i)) break;
      cells.push_back(d.at(row, column + i));
      rowstart.push_back(i == 0);
    }
  };
  take(first, screen.firsttextcolumn, onfirst);
  room -= onfirst;
  for (int row = first + 1; row <= last && room > 0; ++row) {
    const int count = std::min(static_cast<int>(screen.width), room);
    take(row, screen.leftcolumn, count);
    room -= count;
  }
  typed.end = typed.first + static_cast<int>(cells.size());
  readcells(d, cells, rowstart, typed);
  return typed;
}

// Whether a cell of a line's rows after its last shown file column holds more than a blank:
// text that an insert pushed out of the columns the line may have, which readline leaves out.
bool typedpast(const LogicalScreen& screen, const TextWindow& window, int first, int last) {
  const DisplayRecord& d = *screen.display;
  int room = std::max(window.last - window.first + 1, 0);
  int start = screen.firsttextcolumn;
  int span = window.width;
  for (int row = first; row <= last; ++row) {
    const int taken = std::min(span, room);
    room -= taken;
    for (int column = start + taken; column < start + span; ++column) {
      if (!d.inside(row, column)) break;
      const Cell& cell = d.at(row, column);
      if (!(cell.kind == CellKind::Byte && (cell.character == ' ' || cell.character == 0))) return true;
    }
    start = screen.leftcolumn;
    span = screen.width;
  }
  return false;
}

}  // namespace

void countonly(FileBlock& file) { file.countchange(); }

int takeback(LogicalScreen& screen, int cursorrow, int cursorcolumn, Message& message, AlterationFn* alteration) {
  if (screen.file == nullptr || screen.display == nullptr) return 0;
  FileBlock& file = *screen.file;
  const TextWindow window = textwindow(screen);
  const bool cursorhere = screen.inside(cursorrow, cursorcolumn);
  if (cursorhere) file.rememberedcursor = {static_cast<int16_t>(cursorrow), static_cast<int16_t>(cursorcolumn)};

  int truncations = 0;
  int rc = 0;
  Message refusal;  // a line that is refused stays as it was; the other lines are taken
  LineRecord* line = screen.firstline;
  for (int row = screen.firstlinerow; row <= screen.lastlinerow && line != nullptr;) {
    if (at(screen.rowsegment, row) != 1) {
      ++row;
      continue;
    }
    const bool sentinel = issentinel(file, line);
    int last = row;
    if (!sentinel) {
      while (at(screen.rowsegment, last + 1) >= 2) ++last;
    }

    if (cursorhere && cursorrow >= row && cursorrow <= last) {
      int column = kPrefixColumn;
      if (cursorrow != row || cursorcolumn >= screen.firsttextcolumn) {
        column = (cursorrow - row) * screen.width + cursorcolumn + window.first - screen.firsttextcolumn;
      }
      requestcursor(file, line, static_cast<int16_t>(column), kTypedLinePriority);
      notecursorline(file, line, static_cast<int16_t>(column));
      file.homeposition = {screen.currentrow, screen.firsttextcolumn};
    }

    bool changed = false;
    for (int r = row; r <= last; ++r) changed = changed || changedat(screen, r);
    if (changed && !sentinel) {
      const TypedText typed = readline(screen, window, row, last);
      const std::vector<LineRecord**> references = referencesto(file, line);
      if (ispiece(line) && typedpast(screen, window, row, last)) {
        refusepiececut(line, message);
        rc = kPieceCutRc;
      } else {
        rc = overlayline(typed.text, typed.first, typed.end, file, line, truncations, message);
      }
      if (rc == kPieceCutRc) {
        refusal = message;
        message.clear();
        rc = 0;
      } else {
        if (rc != 0) break;
        for (LineRecord** reference : references) *reference = line;
        alteration(file);
      }
    }
    row = last + 1;
    line = line->next;
  }
  if (truncations > 0) postinfo(file.editor, truncationtext(truncations));
  if (rc == 0 && !refusal.empty()) {
    message = refusal;
    return kPieceCutRc;
  }
  return rc;
}

int takeinput(LogicalScreen& screen, int cursorrow, int cursorcolumn, Message& message, AlterationFn* alteration) {
  if (screen.file == nullptr || screen.display == nullptr) return 0;
  FileBlock& file = *screen.file;
  Editor& editor = file.editor;
  file.homeposition = {static_cast<int16_t>(screen.currentrow + 1), screen.firsttextcolumn};
  int rc = takeback(screen, cursorrow, cursorcolumn, message);
  if (rc != 0) return rc;

  auto ismarker = [&](int row) { return row == screen.scalerowdrawn || row == screen.tabrowdrawn; };
  const int firstrow = screen.currentrow + 1;
  int lowest = -1;
  for (int row = screen.lastfilerow; row >= firstrow; --row) {
    if (!ismarker(row) && changedat(screen, row)) {
      lowest = row;
      break;
    }
  }
  // Untouched rows between typed ones become empty lines.
  for (int row = firstrow; row <= lowest; ++row) {
    if (!ismarker(row)) screen.rowchanged[static_cast<std::size_t>(row)] = 1;
  }

  const TextWindow window = textwindow(screen);
  const int indent = std::max(window.first - 1, 0);
  const int room = std::max(file.trunc - indent, 0);
  int truncations = 0;
  int added = 0;
  for (int row = firstrow; row <= lowest; ++row) {
    if (ismarker(row) || !changedat(screen, row)) continue;
    std::string text = isutf8(window.encoding)
                           ? getrow(*screen.display, row, screen.firsttextcolumn, window.width)
                           : getcodepagerow(*screen.display, row, screen.firsttextcolumn, window.width, window.codepage);
    if (!file.casemixed) {
      for (char& c : text) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
      }
    }
    // TRUNC counts columns; a character it would cut is left out whole.
    const std::size_t fits = fitbytes(text, room, file.encoding);
    if (fits < text.size()) {
      if (text.find_first_not_of(' ', fits) != std::string::npos) ++truncations;
      text.resize(fits);
    }
    text.insert(0, static_cast<std::size_t>(indent), ' ');
    LineRecord* newline = addline(file, file.currentline, text);
    if (newline == nullptr) {
      if (message.empty()) message = "Unable to add record to file";
      rc = kAddFailed;
      break;
    }
    file.currentline = newline;
    screen.view.currentline = newline;
    ++added;
  }
  if (added > 0) {
    alteration(file);
    editor.screen.inputactive = false;
  }
  if (truncations > 0) {
    std::string text(1, ' ');
    text += truncationtext(truncations);
    postinfo(editor, text);
  }
  return rc;
}

}  // namespace ostrel
