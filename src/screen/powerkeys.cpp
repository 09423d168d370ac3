// The keys of a power-typing page. The page is the full width of the
// physical screen from row 2 to its last typable row, one continuous text in
// row-major order: the cursor wraps from one row's end to the next row's
// start, and from the last row back to the first.
#include <algorithm>
#include <cstddef>
#include <optional>

#include "core/editor.h"
#include "core/codepages.h"
#include "core/textcolumns.h"
#include "devices/cellfield.h"
#include "devices/display.h"
#include "devices/keyboard.h"
#include "devices/keycodes.h"
#include "devices/messages.h"
#include "devices/screenbuffer.h"
#include "screen/fieldkeys.h"
#include "screen/powertype.h"
#include "store/fileblock.h"

namespace ostrel {

namespace {

struct PageContext {
  Editor& editor;
  DisplayRecord& d;
  PowerPage& page;
  const FileBlock& file;
};

using PageHandler = void (*)(PageContext&);

struct PageKey {
  int key;
  PageHandler act;
};

// Cells of the page by their place in its text, counted from row 2, column 0.
int pageindex(const PowerPage& page, int row, int column) { return (row - kPowerFirstRow) * page.columns + column; }

uint32_t& characterat(PageContext& c, int index) {
  return c.d.cells[static_cast<std::size_t>(kPowerFirstRow * c.page.columns + index)].character;
}

void markrows(PowerPage& page, int fromrow, int torow) {
  for (int row = fromrow; row <= torow; ++row) {
    if (row >= 0 && row < static_cast<int>(page.rowchanged.size())) page.rowchanged[static_cast<std::size_t>(row)] = 1;
  }
}

// The end of the field that insertion and deletion work in: the page's last
// cell, but at most two cells beyond the furthest place the cursor reached.
int fieldend(const PowerPage& page) {
  const int extent = pageindex(page, page.extentrow, page.extentcolumn) + 2;
  return std::min(pageindex(page, page.lastrow, page.columns - 1), extent);
}

bool insertat(PageContext& c, uint8_t character) {
  PowerPage& page = c.page;
  const int from = pageindex(page, page.row, page.column);
  const int end = fieldend(page);
  if (end < from || characterat(c, end) != ' ') return false;
  int lastused = from;
  for (int i = end; i > from; --i) {
    characterat(c, i) = characterat(c, i - 1);
    if (lastused == from && characterat(c, i) != ' ') lastused = i;
  }
  characterat(c, from) = character;
  markrows(page, page.row, kPowerFirstRow + lastused / page.columns);
  return true;
}

// The page of a UTF-8 file as one field of cells, from row 2, column 0.
CellField pagefield(const PageContext& c, int end) {
  const auto first = static_cast<std::size_t>(kPowerFirstRow * c.page.columns);
  return {first, first + static_cast<std::size_t>(std::max(end, 0))};
}

std::size_t cursorcell(const PageContext& c) {
  return static_cast<std::size_t>(kPowerFirstRow * c.page.columns + pageindex(c.page, c.page.row, c.page.column));
}

// The page of a UTF-8 file, or of a file of another code page than 437, is
// typed by whole cells; a code page 437 file's by bytes.
bool wholecells(const FileBlock& file) { return isutf8(file.encoding) || file.codepage != CodePage::Cp437; }

void deleteat(PageContext& c) {
  PowerPage& page = c.page;
  const int from = pageindex(page, page.row, page.column);
  const int end = std::max(fieldend(page), from);
  if (wholecells(c.file)) {
    deletewhole(c.d, pagefield(c, end), cursorcell(c));
    markrows(page, page.row, page.row);
    return;
  }
  for (int i = from; i < end; ++i) characterat(c, i) = characterat(c, i + 1);
  characterat(c, end) = ' ';
  markrows(page, page.row, page.row);
}

// The cursor's step past a typed cell: to the next row at a row's end, a beep
// at the page's last cell.
void stepaftertyping(PageContext& c) {
  PowerPage& page = c.page;
  if (page.column < page.columns - 1) {
    ++page.column;
  } else if (page.row < page.lastrow) {
    ++page.row;
    page.column = 0;
  } else {
    beep(c.editor);
  }
}

// A character typed on the page of a file of another code page than 437: its
// byte's cell there; one the code page lacks is refused with its name.
void typeinpage(PageContext& c, char32_t typed) {
  const CodePage codepage = c.file.codepage;
  const std::optional<uint8_t> byte = byteofchar(codepage, typed);
  if (!byte) {
    beep(c.editor);
    postinfo(c.editor, notincodepage(typed, codepage));
    return;
  }
  PowerPage& page = c.page;
  const CellField field = pagefield(c, c.editor.screen.insertmode ? fieldend(page)
                                                                  : pageindex(page, page.lastrow, page.columns - 1));
  const Cell cell = codepagecell(*byte, codepage);
  const bool done = c.editor.screen.insertmode ? insertwhole(c.d, field, cursorcell(c), cell, 1)
                                               : overtype(c.d, field, cursorcell(c), cell, 1);
  if (!done) {
    beep(c.editor);
    return;
  }
  markrows(page, page.row, std::min(page.row + 1, page.lastrow));
  stepaftertyping(c);
}

// A character typed on the page of a UTF-8 file: whole characters, a wide
// one over two cells (as in a file's rows).
void typeutf8(PageContext& c, char32_t text, int code) {
  PowerPage& page = c.page;
  Cell cell{static_cast<uint32_t>(code), 0, CellKind::Byte};
  int width = 1;
  if (text != 0) {
    width = codewidth(text);
    cell = typedcell(text);
  }
  const CellField field = pagefield(c, c.editor.screen.insertmode ? fieldend(page)
                                                                  : pageindex(page, page.lastrow, page.columns - 1));
  bool done = false;
  if (text == 0 && code >= 0x80) {
    // A code page 437 byte alone is no UTF-8 text: refused.
  } else if (width == 0) {
    done = combine(c.d, field, cursorcell(c), text);
    width = 0;
  } else if (width > 0) {
    done = c.editor.screen.insertmode ? insertwhole(c.d, field, cursorcell(c), cell, width)
                                      : overtype(c.d, field, cursorcell(c), cell, width);
  }
  if (!done) {
    beep(c.editor);
    return;
  }
  markrows(page, page.row, std::min(page.row + 1, page.lastrow));
  for (int step = 0; step < width; ++step) stepaftertyping(c);
}

void typecharacter(PageContext& c, uint8_t character) {
  PowerPage& page = c.page;
  markrows(page, page.row, page.row);
  if (c.editor.screen.insertmode) {
    if (!insertat(c, character)) {
      beep(c.editor);
      return;
    }
  } else {
    setchar(c.d, page.row, page.column, character);
  }
  stepaftertyping(c);
}

// ---- the keys ---------------------------------------------------------------

void insertkey(PageContext& c) {
  ScreenState& screen = c.editor.screen;
  screen.insertmode = !screen.insertmode;
  puttext(c.d, c.editor.devices.indicatorrow, c.editor.devices.inscolumn, screen.insertmode ? "INS" : "   ");
}
void homekey(PageContext& c) {
  c.page.row = kPowerFirstRow;
  c.page.column = 0;
}
void upkey(PageContext& c) { --c.page.row; }
void downkey(PageContext& c) { ++c.page.row; }
void leftkey(PageContext& c) { --c.page.column; }
void rightkey(PageContext& c) { ++c.page.column; }
void bottomkey(PageContext& c) { c.page.row = c.page.lastrow; }
void nextrowkey(PageContext& c) {
  ++c.page.row;
  c.page.column = 0;
}
void rowstartkey(PageContext& c) { c.page.column = 0; }

// Tab columns count from 1 at column 0.
void tabkey(PageContext& c) {
  const int here = c.page.column + 1;
  int target = c.page.columns - 1;
  for (int i = 0; i < c.file.tabcount; ++i) {
    if (c.file.tabstops[static_cast<std::size_t>(i)] > here) {
      target = c.file.tabstops[static_cast<std::size_t>(i)] - 1;
      break;
    }
  }
  c.page.column = std::min(target, c.page.columns - 1);
}
void backtabkey(PageContext& c) {
  const int here = c.page.column + 1;
  int target = 0;
  for (int i = 0; i < c.file.tabcount; ++i) {
    const int stop = c.file.tabstops[static_cast<std::size_t>(i)];
    if (stop < here) target = stop - 1;
  }
  c.page.column = std::max(target, 0);
}

// Blanks from the cursor to the page's end; the rows below lose their typed
// mark, the cursor's row keeps one.
void erasekey(PageContext& c) {
  PowerPage& page = c.page;
  for (int i = pageindex(page, page.row, page.column); i <= pageindex(page, page.lastrow, page.columns - 1); ++i) {
    characterat(c, i) = ' ';
    c.d.cells[static_cast<std::size_t>(kPowerFirstRow * page.columns + i)].kind = CellKind::Byte;
  }
  for (int row = page.row + 1; row <= page.lastrow; ++row) page.rowchanged[static_cast<std::size_t>(row)] = 0;
  markrows(page, page.row, page.row);
}

void endkey(PageContext& c) {
  int end = c.page.columns;
  while (end > 0 && characterat(c, pageindex(c.page, c.page.row, end - 1)) == ' ') --end;
  c.page.column = std::min(end, c.page.columns - 1);
}

void deletekey(PageContext& c) { deleteat(c); }

void desbkspkey(PageContext& c) {
  PowerPage& page = c.page;
  if (page.row == kPowerFirstRow && page.column == 0) {
    beep(c.editor);
    return;
  }
  if (page.column == 0) {
    --page.row;
    page.column = page.columns - 1;
  } else {
    --page.column;
  }
  // Onto the first cell of a wide character.
  if (page.column > 0 && c.d.at(page.row, page.column).kind == CellKind::Follow) --page.column;
  deleteat(c);
}

void placeat(PowerPage& page, int index) {
  page.row = kPowerFirstRow + index / page.columns;
  page.column = index % page.columns;
}

// To the first character of the word before the cursor; row 2, column 0 when
// there is none.
void wordleftkey(PageContext& c) {
  int i = pageindex(c.page, c.page.row, c.page.column) - 1;
  while (i >= 0 && characterat(c, i) == ' ') --i;
  while (i > 0 && characterat(c, i - 1) != ' ') --i;
  placeat(c.page, std::max(i, 0));
}

// To the first character of the next word; the page's last cell when there
// is none.
void wordrightkey(PageContext& c) {
  const int last = pageindex(c.page, c.page.lastrow, c.page.columns - 1);
  int i = pageindex(c.page, c.page.row, c.page.column);
  while (i < last && characterat(c, i) != ' ') ++i;
  while (i < last && characterat(c, i) == ' ') ++i;
  placeat(c.page, i);
}

constexpr PageKey kPageKeys[] = {
    {key::kInsert, insertkey},     {key::kHome, homekey},         {key::kCenter, homekey},
    {key::kUp, upkey},             {key::kDown, downkey},         {key::kLeft, leftkey},
    {key::kBackspace, leftkey},    {key::kRight, rightkey},       {key::kBottom, bottomkey},
    {key::kNewline, nextrowkey},   {key::kCtrlEnter, nextrowkey}, {key::kXtab, nextrowkey},
    {key::kLeftmost, rowstartkey}, {key::kXbacktab, rowstartkey}, {key::kTab, tabkey},
    {key::kBacktab, backtabkey},   {key::kEraseEof, erasekey},    {key::kCtrlEnd, erasekey},
    {key::kEnd, endkey},           {key::kDelete, deletekey},     {key::kDesbksp, desbkspkey},
    {key::kCtrlLeft, wordleftkey}, {key::kCtrlRight, wordrightkey},
};

const PageKey* findpagekey(int code) {
  const auto found = std::find_if(std::begin(kPageKeys), std::end(kPageKeys),
                                  [code](const PageKey& row) { return row.key == code; });
  return found == std::end(kPageKeys) ? nullptr : found;
}

// Enter and every key that hands over on the editing screen end the page as
// Enter does; no key definition runs.
bool endspage(int code) {
  return code == key::kEnter || code == key::kEscape || code == key::kPageUp || code == key::kPageDown ||
         (code >= key::pf(1) && code <= key::pf(10)) || (code >= key::pf(11) && code <= key::pf(40));
}

// Off one edge of the page onto the next row, the row before, or round.
void wrap(PowerPage& page) {
  if (page.column < 0) {
    --page.row;
    page.column = page.columns - 1;
  } else if (page.column > page.columns - 1) {
    ++page.row;
    page.column = 0;
  }
  if (page.row > page.lastrow) {
    page.row = kPowerFirstRow;
  } else if (page.row < kPowerFirstRow) {
    page.row = page.lastrow;
  }
  page.extentrow = std::max(page.extentrow, page.row);
  page.extentcolumn = std::max(page.extentcolumn, page.column);
}

void keeptext(const DisplayRecord& d, const FileBlock& file, PowerPage& page) {
  for (int row = kPowerFirstRow; row <= page.lastrow; ++row) {
    page.text[static_cast<std::size_t>(row)] = isutf8(file.encoding)
                                                   ? getrow(d, row, 0, page.columns)
                                                   : getcodepagerow(d, row, 0, page.columns, file.codepage);
  }
}

}  // namespace

PageEnd powerkeys(Editor& editor, const FileBlock& file, PowerPage& page) {
  editor.screen.screenschanged = false;
  for (;;) {
    DisplayRecord* display = editor.devices.display.get();
    if (display == nullptr) return PageEnd::Enter;
    keeptext(*display, file, page);
    const int code = keywaitlabels(editor);
    if (editor.screen.screenschanged) return PageEnd::Resized;
    if (code == key::kNone || endspage(code)) return PageEnd::Enter;
    if (code == key::kClear) {
      std::fill(page.rowchanged.begin(), page.rowchanged.end(), 0);
      return PageEnd::Clear;
    }
    if (code == key::kMouse) {
      takemouse(editor);  // a typing page takes no clicks: the typing goes on where it was
      continue;
    }
    PageContext context{editor, *display, page, file};
    const int row = page.row;
    const int column = page.column;
    if (const PageKey* action = findpagekey(code)) {
      action->act(context);
    } else if (isutf8(file.encoding) && ((code >= 1 && code <= 255) || editor.devices.keytext != 0)) {
      typeutf8(context, editor.devices.keytext, code);
    } else if (wholecells(file) && ((code >= 1 && code <= 255) || code == key::kText)) {
      // The character typed: the keyboard's text, or (a locale that is not UTF-8) the
      // character of the key's code page 437 byte.
      const char32_t typed = editor.devices.keytext != 0 ? editor.devices.keytext
                             : code >= 0x80 && code <= 0xFF ? cp437glyph(static_cast<uint8_t>(code))
                             : code == key::kText           ? 0
                                                            : static_cast<char32_t>(code);
      if (typed == 0) {
        beep(editor);
      } else {
        typeinpage(context, typed);
      }
    } else if (code >= 1 && code <= 255) {
      typecharacter(context, static_cast<uint8_t>(code));
    } else {
      beep(editor);
    }
    wrap(page);
    // Never on the right half of a wide character: a step right goes past it.
    if (display->at(page.row, page.column).kind == CellKind::Follow) {
      if (page.row == row && page.column == column + 1) {
        ++page.column;
        wrap(page);
      } else {
        --page.column;
      }
    }
    if (page.row != row || page.column != column) placecursor(*display, page.row, page.column);
    showscreen(editor);
  }
}

}  // namespace ostrel
