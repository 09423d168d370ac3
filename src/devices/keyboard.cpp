#include "devices/keyboard.h"

#include <algorithm>

#include "core/textcolumns.h"
#include "devices/cellfield.h"
#include "devices/cp437.h"
#include "devices/display.h"
#include "devices/displayport.h"
#include "devices/keyboardport.h"
#include "devices/keycodes.h"
#include "core/editor.h"
#include "core/hangup.h"
#include "devices/screenbuffer.h"
#include "devices/keytables.h"

namespace ostrel {

namespace {

// Cells lie row after row: at 80 columns, row 2 and column 5 give 2 * 80 + 5 = 165.
std::size_t cellindex(const DisplayRecord& d, int row, int column) {
  return static_cast<std::size_t>(row) * static_cast<std::size_t>(d.columns) + static_cast<std::size_t>(column);
}

constexpr int kIdlePollMs = 31;

// Without a keyboard every state reads as off.
ShiftState shiftstateof(const Editor& editor) {
  return editor.devices.keyboard != nullptr ? editor.devices.keyboard->shiftstate() : ShiftState{};
}

int waitforkey(Editor& editor, bool labels) {
  // With no keyboard nothing can ever be typed: answer as if Esc was pressed.
  if (editor.devices.keyboard == nullptr) return key::kEscape;
  int code = key::kNone;
  // Each turn checks for a hangup and a new size before it polls, so both are noticed within about
  // one poll time even if nobody types. The size change is followed in either kind of wait, but it
  // ends the wait only when labels is set.
  for (;;) {
    if (hangupsignal() != 0 && editor.devices.onhangup) editor.devices.onhangup(editor);
    // The editing loop draws a screen of the new size at once rather than
    // when the next key comes.
    if (checkresize(editor) && labels) return key::kNone;
    // A key returns at once; the indicators and labels below are refreshed only after an empty
    // poll.
    if (readkey(editor, code) != 0) return code;
    showindicators(editor);
    if (labels && editor.devices.showlabels) editor.devices.showlabels(editor);
  }
}

// Text of blanks alone gives an empty string.
std::string trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

}  // namespace

int readkey(Editor& editor, int& code) {
  code = key::kNone;
  editor.devices.keytext = 0;
  KeyboardPort* keyboard = editor.devices.keyboard;
  if (keyboard == nullptr) return 0;
  const auto stroke = keyboard->poll(kIdlePollMs);
  if (!stroke) return 0;
  code = stroke->paste ? key::kPaste : stroke->mouse ? key::kMouse : translatekeystroke(editor.devices.keys, *stroke);
  char32_t text = stroke->paste || stroke->mouse ? 0 : stroke->text;
  // A key that types a code page 437 byte above ASCII without a character of
  // the terminal's (the Alt line-drawing keys through the tables, a code typed
  // on the numeric keypad) types that byte's picture in a field of UTF-8
  // text, as the same character typed on the terminal would.
  if (text == 0 && code >= 0x80 && code <= 0xFF) text = glyphof(static_cast<uint8_t>(code));
  editor.devices.keytext = text;
  return 1;
}

// Without a line end the search gives npos and substr returns the whole text; "ab\r\ncd" gives
// "ab". The result is a view, so the pasted string must outlive it.
std::string_view firstline(std::string_view pasted) { return pasted.substr(0, pasted.find_first_of("\r\n")); }

std::optional<MouseReport> takemouse(Editor& editor) {
  KeyboardPort* keyboard = editor.devices.keyboard;
  if (keyboard == nullptr) return std::nullopt;
  return keyboard->takemouse();
}

std::optional<std::string> takepaste(Editor& editor) {
  KeyboardPort* keyboard = editor.devices.keyboard;
  // An empty text, not a missing one: callers take a missing one as a paste that was lost.
  if (keyboard == nullptr) return std::string();
  return keyboard->takepaste();
}

int keywait(Editor& editor) { return waitforkey(editor, false); }

int keywaitlabels(Editor& editor) { return waitforkey(editor, true); }

char32_t typedtext(const Editor& editor) { return editor.devices.keytext; }

bool altdown(const Editor& editor) { return shiftstateof(editor).alt; }
bool ctrldown(const Editor& editor) { return shiftstateof(editor).ctrl; }
bool shiftdown(const Editor& editor) {
  const ShiftState state = shiftstateof(editor);
  return state.leftshift || state.rightshift;
}

void showindicators(Editor& editor) {
  DeviceState& dev = editor.devices;
  if (!dev.display) return;
  const ShiftState state = shiftstateof(editor);
  const int caps = state.capslock ? 1 : 0;
  const int num = state.numlock ? 1 : 0;
  // Compared with what was last written, so an idle poll without a change neither writes nor
  // redraws. The stored value must change together with the text on the screen.
  if (caps != dev.capsshown) {
    puttext(*dev.display, dev.indicatorrow, dev.capscolumn, caps ? "CAPS " : "     ");
    dev.capsshown = caps;
    showscreen(editor);
  }
  if (num != dev.numshown) {
    puttext(*dev.display, dev.indicatorrow, dev.numcolumn, num ? "NUM " : "    ");
    dev.numshown = num;
    showscreen(editor);
  }
}

// A freshly drawn id line holds no indicator: an indicator that is on is
// written again at the next showindicators, one that is off writes nothing, so
// the blanks of an off indicator never cover id-line text on a narrow screen.
void resetindicators(Editor& editor) {
  editor.devices.capsshown = 0;
  editor.devices.numshown = 0;
}

void resetkeyboard(Editor& editor) {
  DeviceState& dev = editor.devices;
  if (dev.keyboard != nullptr) dev.keyboard->resetshift();
  if (!dev.display) return;
  const int columns = dev.display->columns;
  // The three fields stand side by side. At 80 columns NUM takes 65 to 68, CAPS 69 to 73 and INS
  // starts at 74, so a change to one text's length has to move its neighbours.
  dev.capscolumn = columns - 11;
  dev.numcolumn = columns - 15;
  dev.inscolumn = columns - 6;
}

void beep(Editor& editor) {
  if (editor.settings.sound && editor.devices.port != nullptr) editor.devices.port->beep();
}

std::string editfield(Editor& editor, int row, int column, int lastcolumn) {
  DeviceState& dev = editor.devices;
  if (!dev.display) return std::string(1, '\x1b');
  DisplayRecord& d = *dev.display;
  // The field is kept on the screen, however small the screen is.
  row = std::clamp(row, 0, static_cast<int>(d.lastrow));
  lastcolumn = std::clamp(lastcolumn, 0, d.columns - 1);
  column = std::clamp(column, 0, lastcolumn);

  int cursor = column;
  bool insert = false;
  auto place = [&] {
    int r = row;
    int c = cursor;
    placecursor(d, r, c);
  };
  place();
  puttext(d, dev.indicatorrow, dev.inscolumn, "    ");
  showscreen(editor);

  // Under a UTF-8 locale a name is UTF-8 text: characters go in whole, wide ones over two
  // cells, and the cursor moves by characters.
  const CellField field{cellindex(d, row, column), cellindex(d, row, lastcolumn)};
  const auto cellcolumn = [&d](std::size_t index) { return static_cast<int>(index % static_cast<std::size_t>(d.columns)); };
  std::string result;
  for (bool done = false; !done;) {
    const int code = keywait(editor);
    const char32_t typed = dev.utf8locale ? dev.keytext : 0;
    if (typed != 0 && (code == key::kText || (code >= 128 && code <= 255))) {
      const int width = codewidth(typed);
      const std::size_t at = cellindex(d, row, cursor);
      const bool put = width > 0 && (insert ? insertwhole(d, field, at, typedcell(typed), width)
                                            : overtype(d, field, at, typedcell(typed), width));
      if (!put) {
        beep(editor);
      } else if (cursor + width <= lastcolumn) {
        cursor += width;
      } else {
        beep(editor);
      }
    } else if (!allbytes(d, field) && (code == key::kLeft || code == key::kBackspace) && cursor > column) {
      cursor = cellcolumn(charstart(d, field, cellindex(d, row, cursor - 1)));
    } else if (!allbytes(d, field) && code == key::kRight && cursor < lastcolumn) {
      const std::size_t at = charstart(d, field, cellindex(d, row, cursor));
      cursor = std::min(cellcolumn(at) + charcells(d, field, at), lastcolumn);
    } else if (!allbytes(d, field) && code == key::kDelete) {
      deletewhole(d, field, cellindex(d, row, cursor));
    } else if (code >= 32 && code <= 126) {
      const auto character = static_cast<uint8_t>(code);
      if (insert) {
        if (insertchar(d, row, cursor, lastcolumn, character) < 0) {
          beep(editor);
        } else if (cursor < lastcolumn) {
          ++cursor;
        }
      } else {
        setchar(d, row, cursor, character);
        if (cursor < lastcolumn) {
          ++cursor;
        } else {
          beep(editor);
        }
      }
    } else {
      switch (code) {
        case key::kEscape:
          result.assign(1, '\x1b');
          done = true;
          break;
        case key::kTab:
          cursor = lastcolumn;
          break;
        case key::kBackspace:
        case key::kLeft:
          if (cursor > column) {
            --cursor;
          } else {
            beep(editor);
          }
          break;
        case key::kBacktab:
        case key::kHome:
        case key::kCtrlLeft:
          cursor = column;
          break;
        case key::kEnter:
          result = trimmed(getrow(d, row, column, lastcolumn - column + 1));
          done = true;
          break;
        case key::kEraseEof:
        case key::kCtrlEnd:
          fillchars(d, row, cursor, ' ', lastcolumn - cursor + 1);
          break;
        case key::kRight:
          if (cursor < lastcolumn) {
            ++cursor;
          } else {
            beep(editor);
          }
          break;
        case key::kEnd:
        case key::kCtrlRight:
          cursor = std::clamp(textend(d, row, 0), column, lastcolumn);
          break;
        case key::kInsert:
          insert = !insert;
          puttext(d, dev.indicatorrow, dev.inscolumn, insert ? "INS " : "    ");
          break;
        case key::kDelete:
          deletechar(d, row, cursor, lastcolumn);
          break;
        case key::kPaste: {
          // Inserted, never typed over; the field takes what the keys would.
          const std::optional<std::string> pasted = takepaste(editor);
          const std::string_view first = pasted ? firstline(*pasted) : std::string_view{};
          bool refused = !pasted;
          for (const char c : first) {
            const auto character = static_cast<uint8_t>(c);
            if (character < 32 || character > 126 || insertchar(d, row, cursor, lastcolumn, character) < 0) {
              refused = true;
              break;
            }
            if (cursor < lastcolumn) ++cursor;
          }
          if (refused) beep(editor);
          break;
        }
        case key::kMouse:
          takemouse(editor);  // the mouse does nothing in a prompt's field
          break;
        default:
          beep(editor);
          break;
      }
    }
    place();
    showscreen(editor);
  }
  return result;
}

}  // namespace ostrel
