/*
 * Two handlers that succeed without touching anything, and CMSG, which keeps its operand text in
 * the editor's command state.
 */
#include "command/simplecommands.h"

#include "core/returncodes.h"
#include "core/words.h"
#include "core/editor.h"
#include "store/fileblock.h"

namespace ostrel {

int commentcommand(Editor&, std::string_view, int&, FileBlock*&, Message&) { return rc::kOk; }

int cmsgcommand(Editor& editor, std::string_view text, int& position, FileBlock*&, Message&) {
  skipblanks(text, position);
  // Text beyond kCommandMax characters is cut; with no operand the stored text becomes empty.
  editor.command.cmsgtext.assign(text.substr(static_cast<std::size_t>(position), kCommandMax));
  position = static_cast<int>(text.size());
  return rc::kOk;
}

int equalcommand(Editor&, std::string_view, int&, FileBlock*&, Message&) { return rc::kOk; }

}  // namespace ostrel
