#include "session/editor.h"

#include "store/linestore.h"

namespace ostrel {

Editor::Editor() = default;

Editor::~Editor() {
  // Files first (their lines return to the pool), then the recover list.
  screens.clear();
  trash.clear();
  while (ringhead) {
    auto following = std::move(ringhead->nextfile);
    ringhead = std::move(following);
  }
  while (recoverhead != nullptr) {
    LineRecord* following = recoverhead->next;
    freeline(*this, recoverhead);
    recoverhead = following;
  }
}

}  // namespace ostrel
