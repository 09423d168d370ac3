#include "core/editor.h"

namespace ostrel {

Editor::Editor() = default;

Editor::~Editor() {
  // Screens first, then the files (their lines return to the pool; a file
  // frees the rest of the ring behind it one file at a time). The recover
  // list's records go with the pool, last.
  screens.clear();
  trash.clear();
  ringhead = nullptr;
  recoverhead = nullptr;
}

}  // namespace ostrel
