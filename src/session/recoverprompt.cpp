#include "session/recoverprompt.h"

#include <algorithm>

#include "core/editor.h"
#include "devices/display.h"
#include "devices/keyboard.h"
#include "devices/keycodes.h"
#include "devices/screenbuffer.h"

namespace ostrel {

char askrecoveronscreen(Editor& editor, std::string_view question) {
  DisplayRecord* display = editor.devices.display.get();
  if (display == nullptr || editor.devices.keyboard == nullptr) return 'K';
  const int last = static_cast<int>(display->lastrow);
  const int row = std::min(editor.startuprow, std::max(last - 1, 0));
  const uint8_t attribute = editor.attributes.startup;
  // What was found on one row, the answers on the next, when the whole does not fit one.
  std::string_view first = question;
  std::string_view second;
  const auto colon = question.rfind(": ");
  if (static_cast<int>(question.size()) >= display->columns && colon != std::string_view::npos && row < last) {
    first = question.substr(0, colon + 1);
    second = question.substr(colon + 2);
  }
  fillcells(*display, row, 0, ' ', attribute, display->columns);
  putstring(*display, row, 0, first, attribute);
  int cursorrow = row;
  int cursorcolumn = static_cast<int>(first.size()) + 1;
  if (!second.empty()) {
    fillcells(*display, row + 1, 0, ' ', attribute, display->columns);
    putstring(*display, row + 1, 0, second, attribute);
    cursorrow = row + 1;
    cursorcolumn = static_cast<int>(second.size()) + 1;
  }
  cursorcolumn = std::min(cursorcolumn, display->columns - 1);
  placecursor(*display, cursorrow, cursorcolumn);
  showscreen(editor);
  for (;;) {
    const int key = keywait(editor);
    switch (key) {
      case 'r': case 'R': return 'R';
      case 'd': case 'D': return 'D';
      case 'k': case 'K': case key::kEscape: return 'K';
      default: beep(editor);
    }
  }
}

}  // namespace ostrel
