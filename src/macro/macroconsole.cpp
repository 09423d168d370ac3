/*
 * Closes a macro's console output in order: optional pause, screen taken back, console mode off.
 */
#include "macro/macroconsole.h"

#include "core/editor.h"
#include "devices/keyboard.h"
#include "devices/messagedevices.h"
#include "devices/messages.h"
#include "devices/screenbuffer.h"

namespace ostrel {

void endmacroconsole(Editor& editor, bool pause) {
  // The pause must precede clearscreen, which would wipe the lines still to be read.
  if (pause) {
    consolewrite(editor, "\n" + editor.settings.pauseprompt + "\n");
    keywait(editor);
  }
  if (editor.messages.consoletaken) {
    if (DisplayRecord* display = editor.devices.display.get()) clearscreen(*display, editor.attributes.message);
    resetconsole(editor);
  }
  editor.settings.consolemode = false;
}

}  // namespace ostrel
