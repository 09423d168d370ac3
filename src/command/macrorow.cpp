#include "command/macrorow.h"

#include "core/commandnames.h"
#include "core/editor.h"
#include "core/returncodes.h"
#include "core/words.h"

namespace ostrel {

int macrocommand(Editor& editor, std::string_view text, int& position, FileBlock*& current, Message& message) {
  if (editor.macro.runmacro == nullptr) {
    // Without the macro layer no macro is ever found.
    message = unknowncommand(nextword(text, position));
    return rc::kMacroNotFound;
  }
  return editor.macro.runmacro(editor, text, position, current, message);
}

}  // namespace ostrel
