/*
 * Puts a question on the screen and turns the key pressed into an answer, writing it as console
 * output or straight into the cells of one row.
 */
#include "session/trustprompt.h"

#include <algorithm>
#include <string>

#include "devices/display.h"
#include "devices/keyboard.h"
#include "devices/keycodes.h"
#include "devices/messagedevices.h"
#include "devices/screenbuffer.h"
#include "core/editor.h"

namespace ostrel {

TrustAnswer asktrustonscreen(Editor& editor, std::string_view question) {
  DisplayRecord* display = editor.devices.display.get();
  // Without a display or a keyboard no key could come, so the caller gets NoAnswer at once.
  if (display == nullptr || editor.devices.keyboard == nullptr) return TrustAnswer::NoAnswer;
  int row = std::min(editor.startuprow, static_cast<int>(display->lastrow));
  const uint8_t attribute = editor.attributes.startup;
  if (editor.messages.consoletaken) {
    // A macro's line output holds the screen: the question is one more line.
    consolewrite(editor, std::string(question) + "\n");
  } else {
    fillcells(*display, row, 0, ' ', attribute, display->columns);
    putstring(*display, row, 0, question, attribute);
    // One blank stays between question and cursor, within the last column: on 80 columns, 30 bytes
    // give column 31 and 90 bytes column 79.
    int cursorcolumn = std::min(static_cast<int>(question.size()) + 1, display->columns - 1);
    placecursor(*display, row, cursorcolumn);
    showscreen(editor);
  }
  for (;;) {
    const int key = keywait(editor);
    switch (key) {
      case 'y': case 'Y': return TrustAnswer::Once;
      case 'a': case 'A': return TrustAnswer::Always;
      case 'n': case 'N': case key::kEscape: return TrustAnswer::No;
      default: beep(editor);
    }
  }
}

}  // namespace ostrel
