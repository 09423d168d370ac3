// What each key does in each kind of field: the command line, the prefix
// area, file text, any other place on a screen, and outside every screen.
#include "screen/fieldkeys.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "core/codepages.h"
#include "core/textcolumns.h"
#include "devices/cellfield.h"
#include "devices/keyboard.h"
#include "devices/keycodes.h"
#include "devices/messages.h"
#include "devices/screenbuffer.h"
#include "screen/inputhint.h"
#include "screen/logicalscreen.h"
#include "screen/screenrows.h"
#include "core/editor.h"
#include "store/fileblock.h"

namespace ostrel {

namespace {

LogicalScreen& screenof(KeyContext& c) { return *c.state.screen; }

bool inputmode(const KeyContext& c) {
  return c.state.screen != nullptr && c.state.screen->file != nullptr && c.state.screen->file->inputmode;
}

void nothing(KeyContext&) {}

// The column after the last non-blank character of the row from the column
// on, within the screen (a neighbouring screen's text is not this row's).
int rowend(const DisplayRecord& d, int row, int from, int last) {
  last = std::min(last, d.columns - 1);
  if (row < 0 || row > d.lastrow || from > last) return std::max(from, 0);
  int end = last + 1;
  while (end > from && spacecell(d.at(row, end - 1))) --end;
  return std::min(end, last);
}

// The file-text field runs over the line's continuation rows, which follow
// one another in the buffer: these work on the cells from (row, first) to
// (row, last) in buffer order, last counted from the row's start.
struct FieldSpan {
  std::size_t begin = 0;
  std::size_t end = 0;  // the field's last cell
  bool valid = false;
};

FieldSpan fieldspan(const DisplayRecord& d, int row, int first, int last) {
  FieldSpan span;
  if (row < 0 || row > d.lastrow || first < 0 || d.cells.empty()) return span;
  const long begin = static_cast<long>(row) * d.columns + first;
  const long end = std::min(static_cast<long>(row) * d.columns + last, static_cast<long>(d.cells.size()) - 1);
  if (begin > end) return span;
  span.begin = static_cast<std::size_t>(begin);
  span.end = static_cast<std::size_t>(end);
  span.valid = true;
  return span;
}

bool fieldinsert(DisplayRecord& d, int row, int first, int last, uint8_t character) {
  const FieldSpan span = fieldspan(d, row, first, last);
  if (!span.valid || d.cells[span.end].character != ' ') return false;
  for (std::size_t i = span.end; i > span.begin; --i) d.cells[i].character = d.cells[i - 1].character;
  d.cells[span.begin].character = character;
  return true;
}

void fielddelete(DisplayRecord& d, int row, int first, int last) {
  const FieldSpan span = fieldspan(d, row, first, last);
  if (!span.valid) return;
  for (std::size_t i = span.begin; i < span.end; ++i) d.cells[i].character = d.cells[i + 1].character;
  d.cells[span.end].character = ' ';
}

void fieldblank(DisplayRecord& d, int row, int first, int last) {
  const FieldSpan span = fieldspan(d, row, first, last);
  if (!span.valid) return;
  for (std::size_t i = span.begin; i <= span.end; ++i) {
    d.cells[i].character = ' ';
    d.cells[i].kind = CellKind::Byte;
  }
}

// What a typed key puts into a field. In a UTF-8 field the character the key
// typed (a combining mark joins the character before the cursor); in a byte
// field the character's byte in the field's code page (code page 437: the
// key's own byte), and a character without one is refused with a message
// that names it.
struct Typed {
  Cell cell;
  int width = 1;
  bool mark = false;
};

// How a field's text is typed: UTF-8 characters, or the bytes of a code page.
struct FieldText {
  bool utf8 = false;
  CodePage page = CodePage::Cp437;
};

// The character a key typed: the keyboard's text, else (a locale that is not
// UTF-8) the character of the key's code page 437 byte; 0 for no character.
char32_t typedchar(const KeyContext& c) {
  if (c.editor.devices.keytext != 0) return c.editor.devices.keytext;
  if (c.state.key >= 0x80 && c.state.key <= 0xFF) return cp437glyph(static_cast<uint8_t>(c.state.key));
  if (c.state.key >= 1 && c.state.key < 0x80) return static_cast<char32_t>(c.state.key);
  return 0;
}

std::optional<Typed> typedfor(const KeyContext& c, FieldText field) {
  const char32_t text = c.editor.devices.keytext;
  if (field.utf8 && text != 0) {
    const int width = codewidth(text);
    if (width < 0) return std::nullopt;
    return Typed{typedcell(text), std::max(width, 1), width == 0};
  }
  if (!field.utf8 && field.page != CodePage::Cp437) {
    const char32_t typed = typedchar(c);
    if (typed == 0) return std::nullopt;
    const std::optional<uint8_t> byte = byteofchar(field.page, typed);
    if (!byte) return std::nullopt;
    return Typed{codepagecell(*byte, field.page), 1, false};
  }
  if (c.state.key < 1 || c.state.key > 255) return std::nullopt;
  // A byte above ASCII alone (a code page 437 character) is no UTF-8 text.
  if (field.utf8 && c.state.key >= 0x80) return std::nullopt;
  return Typed{Cell{static_cast<uint8_t>(c.state.key), 0, CellKind::Byte}, 1, false};
}

// A typed key refused: the alarm at once; a character the byte field's code
// page lacks is also named by a message, shown when the turn ends (as
// information: the alarm has sounded already).
void refusekey(KeyContext& c, FieldText field) {
  beep(c.editor);
  const char32_t typed = typedchar(c);
  if (!field.utf8 && typed >= 0x80 && !byteofchar(field.page, typed)) postinfo(c.editor, notincodepage(typed, field.page));
}

// A file's text is typed as the file's encoding; so is its command line, so
// that the same keys never give one file two encodings. Without a file the
// command line holds characters under a UTF-8 locale.
FieldText filetext(const KeyContext& c) {
  const LogicalScreen* s = c.state.screen;
  if (s == nullptr || s->file == nullptr) return FieldText{c.editor.devices.utf8locale, CodePage::Cp437};
  return FieldText{isutf8(s->file->encoding), s->file->codepage};
}

std::size_t cellat(const DisplayRecord& d, int row, int column) {
  return static_cast<std::size_t>(row) * static_cast<std::size_t>(d.columns) + static_cast<std::size_t>(column);
}

// Puts a typed character into the field at the cursor cell, inserting or
// typing over by the insert state. Typing over either half of a wide
// character replaces the whole character; the columns after it stay where
// they are, so the half not typed over becomes a blank.
bool putwhole(KeyContext& c, CellField field, std::size_t index, const Typed& typed) {
  DisplayRecord& d = c.display;
  if (typed.mark) return combine(d, field, index, typed.cell.character);
  if (c.editor.screen.insertmode) return insertwhole(d, field, index, typed.cell, typed.width);
  return overtype(d, field, index, typed.cell, typed.width);
}

// The column before the cursor's on its row, on the first cell of the
// character there.
int stepback(const DisplayRecord& d, int row, int column) {
  --column;
  if (column > 0 && d.inside(row, column) && d.at(row, column).kind == CellKind::Follow) --column;
  return column;
}

// ---- the command line -------------------------------------------------

void commandtype(KeyContext& c) {
  LogicalScreen& s = screenof(c);
  KeyLoopState& st = c.state;
  const FieldText text = filetext(c);
  if (text.utf8 || text.page != CodePage::Cp437) {
    // The command line of a UTF-8 file holds characters; of a byte file in
    // another code page than 437, that code page's characters.
    const std::optional<Typed> typed = typedfor(c, text);
    const CellField field{cellat(c.display, st.row, s.commandcolumn), cellat(c.display, st.row, s.rightcolumn)};
    if (!typed || !c.display.inside(st.row, st.column) ||
        !putwhole(c, field, cellat(c.display, st.row, st.column), *typed)) {
      refusekey(c, text);
      return;
    }
    if (typed->mark) return;
    st.column += typed->width;
    if (st.column > s.rightcolumn) {
      st.column = s.rightcolumn;
      beep(c.editor);
    }
    return;
  }
  if (!typedfor(c, text)) {
    refusekey(c, text);
    return;
  }
  const auto character = static_cast<uint8_t>(st.key);
  if (c.editor.screen.insertmode) {
    if (insertchar(c.display, st.row, st.column, s.rightcolumn, character) < 0) {
      beep(c.editor);
      return;
    }
  } else {
    setchar(c.display, st.row, st.column, character);
  }
  if (++st.column > s.rightcolumn) {
    st.column = s.rightcolumn;
    beep(c.editor);
  }
}

void commandbacktab(KeyContext& c) {
  LogicalScreen& s = screenof(c);
  KeyLoopState& st = c.state;
  if (st.column > s.commandcolumn && st.column <= s.firsttextcolumn) {
    st.column = s.commandcolumn;
    return;
  }
  if (st.column <= s.commandcolumn && s.leftcolumn > 0) st.column = s.leftcolumn;
  tableft(c.editor, st);
}

void commanderase(KeyContext& c) {
  LogicalScreen& s = screenof(c);
  fillchars(c.display, c.state.row, c.state.column, ' ', s.rightcolumn - c.state.column + 1);
}

void commandend(KeyContext& c) {
  LogicalScreen& s = screenof(c);
  c.state.column = rowend(c.display, c.state.row, s.commandcolumn, s.rightcolumn);
}

void commanddelete(KeyContext& c) { deletechar(c.display, c.state.row, c.state.column, screenof(c).rightcolumn); }

void commanddesbksp(KeyContext& c) {
  LogicalScreen& s = screenof(c);
  if (c.state.column <= s.commandcolumn) {
    beep(c.editor);
    return;
  }
  c.state.column = stepback(c.display, c.state.row, c.state.column);
  deletechar(c.display, c.state.row, c.state.column, s.rightcolumn);
}

void commandxbacktab(KeyContext& c) {
  LogicalScreen& s = screenof(c);
  if (c.state.column <= s.commandcolumn) {
    c.state.row = s.bottomrow;
    prevrow(c.editor, c.state);
  } else {
    c.state.column = s.commandcolumn;
  }
}

void commandleftmost(KeyContext& c) { c.state.column = screenof(c).commandcolumn; }

void commandxtab(KeyContext& c) {
  if (inputmode(c)) {
    ++c.state.row;
    c.state.column = c.editor.screen.inputcolumn;
    return;
  }
  nextrow(c.editor, c.state);
  if (const LogicalScreen* there = screenat(c.editor, c.state.row, c.state.column);
      there != nullptr && prefixright(*there)) {
    c.state.column = there->prefixfirstcolumn;
  }
}

void tabrightkey(KeyContext& c) { tabright(c.editor, c.state); }
void tableftkey(KeyContext& c) { tableft(c.editor, c.state); }
void wordleftkey(KeyContext& c) { wordleft(c.editor, c.state); }
void wordrightkey(KeyContext& c) { wordright(c.editor, c.state); }
void nextfieldkey(KeyContext& c) { nextfield(c.editor, c.state); }
void prevfieldkey(KeyContext& c) { prevfield(c.editor, c.state); }
void leftcolumnkey(KeyContext& c) { c.state.column = screenof(c).leftcolumn; }
void textendkey(KeyContext& c) {
  LogicalScreen& s = screenof(c);
  c.state.column = rowend(c.display, c.state.row, s.firsttextcolumn, s.rightcolumn);
}

constexpr KeyAction kCommandKeys[] = {
    {key::kTab, tabrightkey},        {key::kBacktab, commandbacktab},   {key::kEraseEof, commanderase},
    {key::kCtrlEnd, commanderase},   {key::kEnd, commandend},           {key::kDelete, commanddelete},
    {key::kCtrlLeft, wordleftkey},   {key::kCtrlRight, wordrightkey},   {key::kDesbksp, commanddesbksp},
    {key::kXbacktab, commandxbacktab}, {key::kLeftmost, commandleftmost}, {key::kXtab, commandxtab},
};

// ---- the prefix area ----------------------------------------------------

void prefixtype(KeyContext& c) {
  LogicalScreen& s = screenof(c);
  KeyLoopState& st = c.state;
  if (st.key < 1 || st.key > 255) {
    // A character without a byte of its own: the prefix area holds bytes.
    beep(c.editor);
    return;
  }
  const auto character = static_cast<uint8_t>(st.key);
  setchar(c.display, st.row, st.column, character);
  const int offset = st.column - s.prefixfirstcolumn;
  if (offset >= 0 && offset < 5 && st.row >= 0 && st.row < static_cast<int>(s.prefixtexts.size())) {
    s.prefixtexts[static_cast<std::size_t>(st.row)][static_cast<std::size_t>(offset)] = static_cast<char>(character);
  }
  ++st.column;
}

void prefixtab(KeyContext& c) {
  LogicalScreen& s = screenof(c);
  if (prefixright(s)) {
    c.state.column = s.prefixlastcolumn;
    nextfield(c.editor, c.state);
  } else {
    c.state.column = s.prefixlastcolumn + 2;
  }
}

void prefixbacktab(KeyContext& c) {
  LogicalScreen& s = screenof(c);
  if (prefixright(s)) {
    c.state.column = c.state.column == s.prefixfirstcolumn ? s.lasttextcolumn : s.prefixfirstcolumn;
  } else if (c.state.column <= s.prefixfirstcolumn) {
    prevfield(c.editor, c.state);
  } else {
    c.state.column = s.prefixfirstcolumn;
  }
}

void prefixxbacktab(KeyContext& c) {
  LogicalScreen& s = screenof(c);
  if (c.state.column > s.prefixfirstcolumn) {
    c.state.column = s.prefixfirstcolumn;
  } else if (prefixright(s)) {
    c.state.column = s.firsttextcolumn;
  } else {
    prevrow(c.editor, c.state);
  }
}

constexpr KeyAction kPrefixKeys[] = {
    {key::kTab, prefixtab},          {key::kXtab, prefixtab},          {key::kEnd, textendkey},
    {key::kBacktab, prefixbacktab},  {key::kXbacktab, prefixxbacktab}, {key::kLeftmost, leftcolumnkey},
    {key::kCtrlLeft, wordleftkey},   {key::kCtrlRight, wordrightkey},
};

// ---- file text ------------------------------------------------------------

// The end of the line's field from the cursor's row: the end of its last
// continuation row, or the last text column on a first row when the prefix
// area stands at the right.
int textfieldend(const LogicalScreen& s, int row) {
  if (prefixright(s) && startsline(s, row)) return s.lasttextcolumn;
  return lineend(s, row);
}

// Whether the file's rows are typed by whole cells: UTF-8 characters, or the
// Char cells of a code page other than 437 (code page 437 takes the byte path).
bool wholecelltext(const KeyContext& c) {
  const LogicalScreen* s = c.state.screen;
  return s != nullptr && s->file != nullptr && (isutf8(s->file->encoding) || s->file->codepage != CodePage::Cp437);
}

// The line's whole text field in a UTF-8 file, from its first row's first
// text column to the end of the field from the cursor's row.
CellField linefield(const KeyContext& c, const LogicalScreen& s, int row) {
  const FieldSpan span = fieldspan(c.display, row, 0, textfieldend(s, row));
  const int first = linefirstrow(s, row);
  return {cellat(c.display, first, startsline(s, first) ? s.firsttextcolumn : s.leftcolumn), span.end};
}

// A character typed into a UTF-8 file's row: whole characters, wide ones
// over two cells; into a row of a code page's file, its byte's cell.
void textputchar(KeyContext& c) {
  LogicalScreen& s = screenof(c);
  KeyLoopState& st = c.state;
  const std::optional<Typed> typed = typedfor(c, filetext(c));
  const FieldSpan span = fieldspan(c.display, st.row, st.column, textfieldend(s, st.row));
  if (!typed || !span.valid || !putwhole(c, linefield(c, s, st.row), span.begin, *typed)) {
    refusekey(c, filetext(c));
    return;
  }
  markchanged(s, st.row);
  if (typed->mark) return;
  st.column += typed->width;
  if (st.column > s.rightcolumn) {
    if (segmentof(s, st.row + 1) >= 2) {
      st.column = s.leftcolumn + (st.column - s.rightcolumn - 1);
      ++st.row;
    } else {
      st.column = s.rightcolumn;
      beep(c.editor);
    }
  }
}

void texttype(KeyContext& c) {
  if (wholecelltext(c)) {
    textputchar(c);
    return;
  }
  LogicalScreen& s = screenof(c);
  KeyLoopState& st = c.state;
  if (!typedfor(c, FieldText{})) {
    // A character that code page 437 lacks cannot go into a byte file.
    refusekey(c, FieldText{});
    return;
  }
  const auto character = static_cast<uint8_t>(st.key);
  if (c.editor.screen.insertmode) {
    // A full field takes nothing: the row stays as it was.
    if (!fieldinsert(c.display, st.row, st.column, textfieldend(s, st.row), character)) {
      beep(c.editor);
      return;
    }
  } else {
    setchar(c.display, st.row, st.column, character);
  }
  markchanged(s, st.row);
  if (++st.column > s.rightcolumn) {
    if (segmentof(s, st.row + 1) >= 2) {
      ++st.row;
      st.column = s.leftcolumn;
    } else {
      st.column = s.rightcolumn;
      beep(c.editor);
    }
  }
}

void texterase(KeyContext& c) {
  LogicalScreen& s = screenof(c);
  markchanged(s, c.state.row);
  fieldblank(c.display, c.state.row, c.state.column, textfieldend(s, c.state.row));
}

void textrowend(KeyContext& c) {
  LogicalScreen& s = screenof(c);
  const int from = startsline(s, c.state.row) ? s.firsttextcolumn : s.leftcolumn;
  c.state.column = rowend(c.display, c.state.row, from, s.rightcolumn);
}

// Removes the character under the cursor from the line's field.
void textremove(KeyContext& c) {
  LogicalScreen& s = screenof(c);
  markchanged(s, c.state.row);
  if (wholecelltext(c)) {
    const FieldSpan span = fieldspan(c.display, c.state.row, c.state.column, textfieldend(s, c.state.row));
    if (span.valid) deletewhole(c.display, linefield(c, s, c.state.row), span.begin);
    return;
  }
  fielddelete(c.display, c.state.row, c.state.column, textfieldend(s, c.state.row));
}

void textdelete(KeyContext& c) { textremove(c); }

void textdesbksp(KeyContext& c) {
  LogicalScreen& s = screenof(c);
  KeyLoopState& st = c.state;
  if ((startsline(s, st.row) && st.column <= s.firsttextcolumn) || st.column <= s.leftcolumn) {
    beep(c.editor);
    return;
  }
  st.column = stepback(c.display, st.row, st.column);
  textremove(c);
}

void textxbacktab(KeyContext& c) {
  LogicalScreen& s = screenof(c);
  KeyLoopState& st = c.state;
  if (st.column > s.firsttextcolumn) {
    st.column = s.firsttextcolumn;
  } else if (st.column > s.leftcolumn) {
    st.column = s.leftcolumn;
  } else {
    prevrow(c.editor, st);
    const LogicalScreen* there = screenat(c.editor, st.row, st.column);
    if (there == nullptr) return;
    if (prefixleft(*there)) {
      st.column = there->firsttextcolumn;
    } else if (prefixright(*there) && segmentof(*there, st.row) == 1) {
      st.column = there->prefixfirstcolumn;
    }
  }
}

void textxtab(KeyContext& c) {
  LogicalScreen& s = screenof(c);
  if (prefixright(s) && startsline(s, c.state.row)) {
    c.state.column = s.prefixfirstcolumn;
  } else {
    nextfield(c.editor, c.state);
  }
}

constexpr KeyAction kTextKeys[] = {
    {key::kTab, tabrightkey},       {key::kBacktab, tableftkey},      {key::kEraseEof, texterase},
    {key::kCtrlEnd, texterase},     {key::kEnd, textrowend},             {key::kDelete, textdelete},
    {key::kCtrlLeft, wordleftkey},  {key::kCtrlRight, wordrightkey},  {key::kCtrlDelete, nothing},
    {key::kLeftmost, leftcolumnkey}, {key::kDesbksp, textdesbksp},    {key::kXbacktab, textxbacktab},
    {key::kXtab, textxtab},
};

// ---- any other place on a screen -------------------------------------------

void rightkey(KeyContext& c) { ++c.state.column; }

void othertab(KeyContext& c) {
  LogicalScreen& s = screenof(c);
  if (segmentof(s, c.state.row) == 1) {
    if (prefixright(s)) {
      c.state.column = s.prefixfirstcolumn;
      return;
    }
    if (c.state.column < s.firsttextcolumn) {
      c.state.column = s.firsttextcolumn;
      return;
    }
  }
  nextfield(c.editor, c.state);
}

// BACKTAB and XBACKTAB go to the screen's left edge first; from there BACKTAB
// goes on to the field before, XBACKTAB to the row above.
void backtoedge(KeyContext& c, void (*further)(Editor&, KeyLoopState&)) {
  LogicalScreen& s = screenof(c);
  if (c.state.column > s.leftcolumn) {
    c.state.column = s.leftcolumn;
  } else {
    further(c.editor, c.state);
  }
}

void otherbacktab(KeyContext& c) { backtoedge(c, prevfield); }
void otherxbacktab(KeyContext& c) { backtoedge(c, prevrow); }

// Nothing can be typed here; on the Top-of-File and End-of-File rows the
// user is told how new lines are typed.
void othertype(KeyContext& c) {
  beep(c.editor);
  if (rowkindof(screenof(c), c.state.row) == kRowSentinel) progresstext(c.editor, kInputHint);
}

constexpr KeyAction kOtherKeys[] = {
    {' ', rightkey},                {key::kTab, othertab},            {key::kXtab, othertab},
    {key::kBacktab, otherbacktab},  {key::kLeftmost, otherbacktab},   {key::kEnd, textendkey},
    {key::kCtrlLeft, wordleftkey},  {key::kCtrlRight, wordrightkey},  {key::kXbacktab, otherxbacktab},
};

// ---- outside every screen ----------------------------------------------------

void nextrowstart(KeyContext& c) {
  ++c.state.row;
  c.state.column = 0;
}

constexpr KeyAction kOutsideKeys[] = {
    {' ', rightkey},                 {key::kTab, nextfieldkey},       {key::kEnd, nextfieldkey},
    {key::kCtrlRight, nextfieldkey}, {key::kXtab, nextfieldkey},      {key::kCtrlEnter, nextrowstart},
    {key::kNewline, nextrowstart},   {key::kBacktab, prevfieldkey},   {key::kCtrlLeft, prevfieldkey},
    {key::kLeftmost, prevfieldkey},  {key::kXbacktab, prevfieldkey},
};

constexpr FieldKeys kCommandField{kCommandKeys, commandtype};
constexpr FieldKeys kPrefixField{kPrefixKeys, prefixtype};
constexpr FieldKeys kTextField{kTextKeys, texttype};
constexpr FieldKeys kOtherField{kOtherKeys, othertype};
constexpr FieldKeys kOutsideField{kOutsideKeys, nullptr};

}  // namespace

const FieldKeys& fieldkeys(int kind) {
  switch (kind) {
    case field::kCommand: return kCommandField;
    case field::kPrefix: return kPrefixField;
    case field::kText: return kTextField;
    case field::kOther: return kOtherField;
    default: return kOutsideField;
  }
}

const KeyAction* findkey(std::span<const KeyAction> table, int code) {
  const auto row = std::find_if(table.begin(), table.end(), [code](const KeyAction& a) { return a.key == code; });
  return row == table.end() ? nullptr : &*row;
}

}  // namespace ostrel
