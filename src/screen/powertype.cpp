// Power typing page after page, and the POWERINP command that asks for it.
#include "screen/powertype.h"

#include "core/editor.h"
#include "core/returncodes.h"
#include "devices/messages.h"
#include "devices/screenbuffer.h"
#include "screen/logicalscreen.h"
#include "store/fileblock.h"
#include "store/readonly.h"

namespace ostrel {

namespace {

// The first screen in list order that shows the file, or none.
LogicalScreen* screenfor(Editor& editor, const FileBlock& file) {
  for (auto& screen : editor.screens) {
    if (screen->file == &file) return screen.get();
  }
  return nullptr;
}

}  // namespace

int powertype(LogicalScreen& start, AlterationFn* alteration) {
  FileBlock& file = *start.file;
  Editor& editor = file.editor;
  ScreenState& state = editor.screen;
  state.insertmode = false;
  state.inputactive = false;
  state.powertyping = true;
  int rc = 0;
  LogicalScreen* screen = &start;
  // A page that added lines clears the input-active flag: another page follows.
  auto roomforpage = [&editor] {
    return editor.devices.display && editor.devices.display->rows() > kPowerFirstRow;
  };
  while (!state.inputactive && rc == 0 && screen != nullptr && roomforpage()) {
    state.inputactive = true;
    PowerPage page;
    drawpower(*screen, page);
    if (powerkeys(editor, file, page) == PageEnd::Resized) {
      // The screens were made anew for the terminal's new size: what was
      // typed is taken with the margins of the screen that now shows the file.
      state.screenschanged = false;
      screen = screenfor(editor, file);
    }
    Message message;
    if (takepower(file, screen, page, message, alteration) != 0) {
      posterror(editor, message);
      rc = kPowerFailed;
    }
  }
  state.powertyping = false;
  file.powertyping = false;
  // The next turn draws the screens on a clean buffer, with their labels
  // (or keeps the notice of a terminal grown too small for them).
  if (editor.devices.display && !state.toosmall) clearscreen(*editor.devices.display, editor.attributes.message);
  state.labelstate = -1;
  return rc;
}

int powerinpcommand(Editor&, std::string_view, int&, FileBlock*& current, Message& message) {
  if (refusereadonly(*current, message)) return rc::kReadOnly;
  if (current->powertyping) return rc::kOk;
  current->powertyping = true;
  current->inputmode = false;
  current->autoin = false;
  return rc::kOk;
}

}  // namespace ostrel
