/*
 * Refuses with a message naming the first changed file found, or else empties the ring and leaves
 * no current file.
 */
#include "files/cancelcommand.h"

#include "core/returncodes.h"
#include "core/editor.h"
#include "files/recoveryjournal.h"
#include "screen/screenlist.h"
#include "store/fileblock.h"
#include "store/filering.h"

namespace ostrel {

int cancelcommand(Editor& editor, std::string_view /*text*/, int& /*position*/, FileBlock*& current, Message& message) {
  for (const FileBlock* file = editor.ringhead.get(); file != nullptr; file = file->nextfile.get()) {
    if (file->changed()) {
      message = "File " + file->name + " has been changed. Cannot CANCEL";
      return rc::kChanged;
    }
  }
  // The whole ring was checked first, so a refusal has removed nothing.
  while (editor.ringhead) {
    // Needs the block, which removefile takes away next.
    dropjournal(*editor.ringhead);
    removefile(editor, editor.ringhead.get());
  }
  current = nullptr;
  return rc::kOk;
}

}  // namespace ostrel
