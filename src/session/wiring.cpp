/*
 * Fills the hooks through which lower layers reach the screen, the macros and the session code;
 * the hooks for the two questions are filled only while empty.
 */
#include "session/wiring.h"

#include <string_view>

#include "core/editor.h"
#include "macro/macrocommand.h"
#include "screen/screenlist.h"
#include "session/hangupexit.h"
#include "session/logo.h"
#include "session/recoverprompt.h"
#include "session/trustprompt.h"

namespace ostrel {

void wireeditor(Editor& editor) {
  installscreenhooks(editor);
  installmacros(editor);
  editor.devices.onhangup = [](Editor& e) { endonhangup(e); };
  // The lambda keeps a reference, so the editor must stay at its address for as long as this hook
  // can be called.
  editor.macro.showprofile = [&editor](std::string_view path) { showprofile(editor, path); };
  // A test may have put a scripted answer in place already.
  if (!editor.macro.asktrust) {
    editor.macro.asktrust = [&editor](std::string_view question) { return asktrustonscreen(editor, question); };
  }
  if (!editor.files.askrecover) {
    editor.files.askrecover = [&editor](std::string_view question) { return askrecoveronscreen(editor, question); };
  }
}

}  // namespace ostrel
