/*
 * Keeps one editor-wide mouse setting: SET stores it and passes it on to the keyboard device, and
 * QUERY and EXTRACT read the stored value back.
 */
#include "command/mouseoption.h"

#include <string>

#include "command/extract.h"
#include "command/setoperands.h"
#include "core/editor.h"
#include "core/returncodes.h"
#include "core/words.h"
#include "devices/keyboardport.h"
#include "devices/messages.h"

namespace ostrel {

int setmouse(Editor& editor, std::string_view text, int& position, FileBlock*&, Message& message) {
  const int on = nextkeyword(kOnOffWords, text, position);
  // A failed match returns before the setting is touched, so the old value stays.
  if (on == kNoMatch) {
    message = "Mouse setting must be ON or OFF";
    return rc::kInvalid;
  }
  editor.settings.mouse = on == 1;
  // With no keyboard device the setting is stored all the same.
  if (editor.devices.keyboard != nullptr) editor.devices.keyboard->reportmouse(editor.settings.mouse);
  return rc::kOk;
}

int showmouse(Editor& editor, std::string_view, int&, FileBlock*&, Message&) {
  postinfo(editor, std::string("Mouse ") + (editor.settings.mouse ? "ON" : "OFF"));
  return rc::kOk;
}

int extractmouse(Editor& editor, FileBlock&, std::string_view, int&, VariableStore& variables) {
  putstem(variables, "MOUSE", {editor.settings.mouse ? "ON" : "OFF"});
  return rc::kOk;
}

}  // namespace ostrel
