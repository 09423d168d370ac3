/*
 * Autosaves the ring's changed files, closes the screen and ends the process.
 */
#include "session/hangupexit.h"

#include <cstdlib>

#include "core/editor.h"
#include "core/hangup.h"
#include "devices/display.h"
#include "files/autosave.h"
#include "store/fileblock.h"

namespace ostrel {

int savechangedfiles(Editor& editor) {
  int failed = 0;
  for (FileBlock* file = editor.ringhead.get(); file != nullptr; file = file->nextfile.get()) {
    if (file->changed() && autosave(*file) != 0) ++failed;
  }
  return failed;
}

void endonhangup(Editor& editor) {
  const int signal = hangupsignal();
  savechangedfiles(editor);
  closescreen(editor);
  // _Exit runs no destructors or atexit handlers, so the screen must be closed before it. SIGTERM,
  // 15, gives 143.
  std::_Exit(128 + signal);
}

}  // namespace ostrel
