// The keystroke loop: keys that hand over to the command side, keys with one
// meaning everywhere, keys of a logical screen, then the key tables of the
// field under the cursor.
#include "screen/keyloop.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/codepages.h"
#include "core/textcolumns.h"
#include "devices/cellfield.h"
#include "devices/display.h"
#include "devices/keyboard.h"
#include "devices/keycodes.h"
#include "devices/messages.h"
#include "devices/screenbuffer.h"
#include "screen/fieldkeys.h"
#include "screen/logicalscreen.h"
#include "screen/mouseclicks.h"
#include "screen/screenrows.h"
#include "core/editor.h"
#include "store/fileblock.h"

namespace ostrel {

namespace {

// Enter, Escape, Page Up and Page Down and the forty function keys: the
// command side runs them.
bool handsover(int code) {
  return code == key::kEscape || code == key::kEnter || (code >= key::pf(1) && code <= key::pf(10)) ||
         code == key::kPageUp || code == key::kPageDown || (code >= key::pf(11) && code <= key::pf(40));
}

constexpr int kBackwardKeys[] = {key::kUp,      key::kLeft,     key::kBackspace, key::kBacktab,
                                 key::kCtrlLeft, key::kXbacktab, key::kLeftmost};

bool movesbackward(int code) {
  return std::find(std::begin(kBackwardKeys), std::end(kBackwardKeys), code) != std::end(kBackwardKeys);
}

bool inputmode(const KeyContext& c) {
  return c.state.screen != nullptr && c.state.screen->file != nullptr && c.state.screen->file->inputmode;
}

// ---- the same everywhere ------------------------------------------------

void insertkey(KeyContext& c) {
  ScreenState& screen = c.editor.screen;
  screen.insertmode = !screen.insertmode;
  const DeviceState& dev = c.editor.devices;
  puttext(c.display, dev.indicatorrow, dev.inscolumn, screen.insertmode ? "INS" : "   ");
}

void homekey(KeyContext& c) {
  if (c.editor.screens.empty()) return;
  const LogicalScreen& first = *c.editor.screens.front();
  c.state.row = first.commandrow;
  c.state.column = first.commandcolumn;
}

void upkey(KeyContext& c) { --c.state.row; }
void downkey(KeyContext& c) { ++c.state.row; }
void leftkey(KeyContext& c) { --c.state.column; }
void rightkey(KeyContext& c) { ++c.state.column; }

// Everything typed in this turn is dropped: the next turn draws every screen
// from its file again.
void clearkey(KeyContext& c) {
  for (auto& screen : c.editor.screens) {
    for (int row = std::max<int>(screen->firstfilerow, 0);
         row <= screen->lastfilerow && row < static_cast<int>(screen->rowchanged.size()); ++row) {
      screen->rowchanged[static_cast<std::size_t>(row)] = 0;
    }
    for (auto& text : screen->prefixtexts) text.fill(' ');
    // A pending prefix command the drawing put in a field was not typed in
    // this turn: it is kept, and the next turn reads it from the file again.
    if (screen->file != nullptr) screen->file->prefixpending = 0;
    fillchars(c.display, screen->commandrow, screen->commandcolumn, ' ',
              screen->rightcolumn - screen->commandcolumn + 1);
  }
  c.state.kind = field::kLeave;
}

// A paste on the command line: its text up to the first line end is inserted
// at the cursor, whatever the insert state; nothing runs.
void pastecommand(KeyContext& c, std::string_view pasted) {
  const LogicalScreen& s = *c.state.screen;
  KeyLoopState& st = c.state;
  bool cut = false;
  const std::string_view line = firstline(pasted);
  std::string inpage;
  if (s.file != nullptr && !isutf8(s.file->encoding) && c.editor.devices.utf8locale && !isascii(line)) {
    // The command line of a byte file takes the pasted characters' bytes in
    // the file's code page, as it takes typed ones; one it lacks stops the paste.
    if (const char32_t lacking = tocodepage(line, s.file->codepage, inpage); lacking != 0) {
      beep(c.editor);
      postinfo(c.editor, notincodepage(lacking, s.file->codepage));
      return;
    }
    DisplayRecord& d = c.display;
    const auto rowstart = static_cast<std::size_t>(st.row * d.columns);
    const CellField field{rowstart + static_cast<std::size_t>(s.commandcolumn),
                          rowstart + static_cast<std::size_t>(s.rightcolumn)};
    for (const char byte : inpage) {
      const std::size_t index = rowstart + static_cast<std::size_t>(st.column);
      cut = !insertwhole(d, field, index, codepagecell(static_cast<uint8_t>(byte), s.file->codepage), 1);
      if (cut) break;
      st.column = std::min(st.column + 1, static_cast<int>(s.rightcolumn));
    }
    if (cut) beep(c.editor);
    return;
  }
  if (c.editor.devices.utf8locale && !isascii(line)) {
    // The command line of a UTF-8 locale takes the paste's characters whole.
    DisplayRecord& d = c.display;
    const auto rowstart = static_cast<std::size_t>(st.row * d.columns);
    const CellField field{rowstart + static_cast<std::size_t>(s.commandcolumn),
                          rowstart + static_cast<std::size_t>(s.rightcolumn)};
    for (std::size_t at = 0; at < line.size() && !cut;) {
      const TextChar one = charat(line, at, Encoding::Utf8);
      const std::string bytes(line.substr(at, one.length));
      at = one.end();
      const Decoded code = decodeutf8(bytes, 0);
      Cell cell{static_cast<unsigned char>(bytes[0]), 0, CellKind::Byte};
      if (code.valid && bytes.size() > 1) {
        cell = static_cast<std::size_t>(code.length) == bytes.size()
                   ? Cell{code.code, 0, CellKind::Char}
                   : Cell{d.clusternumber(bytes), 0, CellKind::Cluster};
      }
      const std::size_t index = rowstart + static_cast<std::size_t>(st.column);
      cut = !insertwhole(d, field, index, cell, one.width);
      if (!cut) st.column = std::min(st.column + one.width, static_cast<int>(s.rightcolumn));
    }
    if (cut) beep(c.editor);
    return;
  }
  for (const char character : line) {
    if (insertchar(c.display, st.row, st.column, s.rightcolumn, static_cast<uint8_t>(character)) < 0) {
      cut = true;
      break;
    }
    if (st.column < s.rightcolumn) ++st.column;
  }
  if (cut) beep(c.editor);
}

// A Top-of-File or End-of-File row: a paste there adds lines.
bool onsentinel(const KeyContext& c) {
  const LogicalScreen* s = c.state.screen;
  return s != nullptr && s->infilearea(c.state.row) && rowkindof(*s, c.state.row) == kRowSentinel &&
         c.state.column >= s->firsttextcolumn && c.state.column <= s->lasttextcolumn;
}

// A paste in file text (or on Top-of-File or End-of-File) goes into the file: the turn ends
// and inserts it where the cursor is. In the prefix area, or where no text can be, it is
// dropped with the alarm.
void pastekey(KeyContext& c) {
  std::optional<std::string> pasted = takepaste(c.editor);
  if (!pasted) {
    posterror(c.editor, "Out of memory. The pasted text was not inserted");
    return;
  }
  if (c.state.screen != nullptr && c.state.kind == field::kCommand) {
    pastecommand(c, *pasted);
  } else if (c.state.screen != nullptr && (c.state.kind == field::kText || onsentinel(c))) {
    c.editor.screen.paste = std::move(*pasted);
    c.state.kind = field::kLeave;
  } else {
    beep(c.editor);
  }
}

constexpr KeyAction kEverywhereKeys[] = {
    {key::kInsert, insertkey}, {key::kHome, homekey},  {key::kUp, upkey},       {key::kLeft, leftkey},
    {key::kBackspace, leftkey}, {key::kDown, downkey}, {key::kRight, rightkey}, {key::kClear, clearkey},
    {key::kPaste, pastekey},
};

// ---- on a logical screen --------------------------------------------------

void bottomkey(KeyContext& c) { c.state.row = c.state.screen->lastfilerow; }

void newlinekey(KeyContext& c) {
  if (inputmode(c)) {
    ++c.state.row;
    c.state.column = c.editor.screen.inputcolumn;
  } else {
    nextrow(c.editor, c.state);
  }
}

void curlinekey(KeyContext& c) {
  const LogicalScreen& s = *c.state.screen;
  if (inputmode(c)) {
    c.state.row = s.currentrow + 1;
    c.state.column = std::max<int>(c.state.column, s.firsttextcolumn);
  } else {
    c.state.row = s.currentrow;
  }
}

// The command line of the screen before (step -1), after (+1) or of this one
// (0), in list order, round the list.
void tocommandline(KeyContext& c, int step) {
  auto& screens = c.editor.screens;
  const auto here = std::find_if(screens.begin(), screens.end(),
                                 [&](const auto& s) { return s.get() == c.state.screen; });
  if (here == screens.end()) return;
  const auto count = static_cast<long>(screens.size());
  const long index = ((here - screens.begin()) + step + count) % count;
  const LogicalScreen& target = *screens[static_cast<std::size_t>(index)];
  c.state.row = target.commandrow;
  c.state.column = target.commandcolumn;
}

void previouscommandline(KeyContext& c) { tocommandline(c, -1); }
void nextcommandline(KeyContext& c) { tocommandline(c, 1); }
void thiscommandline(KeyContext& c) { tocommandline(c, 0); }

constexpr KeyAction kScreenKeys[] = {
    {key::kBottom, bottomkey},      {key::kCtrlEnter, newlinekey},          {key::kNewline, newlinekey},
    {key::kCenter, curlinekey},     {key::kCurline, curlinekey},            {key::kXtabcmdb, previouscommandline},
    {key::kXtabcmdf, nextcommandline}, {key::kXtabcmd, thiscommandline},
};

// The cursor never rests on the right half of a wide character: a step to the
// right goes past it, any other move to the character's first cell.
void offhalf(Editor& editor, const DisplayRecord& d, KeyLoopState& state) {
  if (!d.inside(state.row, state.column) || d.at(state.row, state.column).kind != CellKind::Follow) return;
  if (state.row == state.previousrow && state.column == state.previouscolumn + 1 && state.column + 1 < d.columns) {
    ++state.column;
    movecursor(editor, state);
  } else {
    --state.column;
  }
}

bool onscreen(int kind) { return kind >= field::kCommand && kind <= field::kOther; }

void runkey(KeyContext& c) {
  const int code = c.state.key;
  if (const KeyAction* action = findkey(kEverywhereKeys, code)) {
    action->act(c);
    return;
  }
  if (onscreen(c.state.kind) && c.state.screen != nullptr) {
    if (const KeyAction* action = findkey(kScreenKeys, code)) {
      action->act(c);
      return;
    }
  }
  const FieldKeys& table = fieldkeys(c.state.screen != nullptr ? c.state.kind : field::kOutside);
  if (const KeyAction* action = findkey(table.keys, code)) {
    action->act(c);
  } else if (((code >= 1 && code <= 255) || code == key::kText) &&
             table.typing != nullptr) {
    // A character typed (key::kText: one that code page 437 lacks); the field
    // takes it or refuses it.
    table.typing(c);
  } else {
    beep(c.editor);
  }
}

}  // namespace

void keyloop(Editor& editor, KeyLoopState& state) {
  DisplayRecord* display = editor.devices.display.get();
  if (display == nullptr) {
    state.kind = field::kLeave;
    return;
  }
  // The screens under the cursor are those just drawn; only a change while
  // waiting for a key can make them stale.
  editor.screen.screenschanged = false;
  while (state.kind >= field::kCommand && state.kind <= field::kOutside) {
    state.key = keywaitlabels(editor);
    if (editor.screen.screenschanged || state.key == key::kNone) {
      // The screen changed size while waiting: the screens are new, so the
      // turn is over and the next one draws them.
      state.kind = field::kLeave;
      state.screen = nullptr;
      return;
    }
    state.previousrow = state.row;
    state.previouscolumn = state.column;
    if (state.key == key::kMouse) {
      state.backward = false;
      if (const auto report = takemouse(editor)) mouseaction(editor, state, *report);
      if (state.kind == field::kLeave) return;
    } else if (handsover(state.key)) {
      state.kind = field::kLeave;
      return;
    } else {
      state.backward = movesbackward(state.key);
      KeyContext context{editor, *display, state};
      runkey(context);
    }

    if (state.row != state.previousrow || state.column != state.previouscolumn) {
      movecursor(editor, state);
      offhalf(editor, *display, state);
      if (state.row != state.previousrow || state.column != state.previouscolumn) {
        placecursor(*display, state.row, state.column);
      }
    }
    if (state.kind != field::kLeave) {
      state.kind = fieldkind(editor, state.row, state.column, state.screen);
      showscreen(editor);
    }
  }
}

}  // namespace ostrel
