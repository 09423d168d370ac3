#include "store/fileblock.h"

#include "store/prefixstore.h"
#include "core/editor.h"
#include "store/journal.h"
#include "store/turnlog.h"
#include "store/linestore.h"

namespace ostrel {

FileBlock::FileBlock(Editor& owner) : editor(owner) {}

FileBlock::~FileBlock() {
  journal.reset();  // it gives its records back to the pool, which outlives the file
  // At the end of the program the lines go with the pool, not one by one.
  const bool onebyone = !(editor.linepool && editor.linepool->abandoned());
  LineRecord* line = onebyone ? topoffile : nullptr;
  while (line != nullptr) {
    LineRecord* following = line->next;
    freeline(editor, line);
    line = following;
  }
  // The chain of files after this one goes with it, one file at a time so
  // that a long ring cannot exhaust the stack; unlink it first where a file
  // is removed alone (removefile does).
  Owned<FileBlock> following = std::move(nextfile);
  while (following) {
    Owned<FileBlock> after = std::move(following->nextfile);
    following = std::move(after);
  }
}

void FileBlock::countchange() {
  // The counters are 16-bit. When the second reaches its limit both are brought
  // back into range, and the file still counts as changed.
  constexpr int16_t kLimit = 32766;
  if (changessinceautosave < kLimit) ++changessinceautosave;
  if (changessincesave < kLimit) {
    ++changessincesave;
  } else {
    changessincesave = 1;
    if (changessinceautosave >= kLimit) changessinceautosave = 1;
  }
}

}  // namespace ostrel
