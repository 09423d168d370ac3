/*
 * Chains empty lines behind a given one, each new line becoming the anchor for the next.
 */
#include "edit/blanklines.h"

#include <string>

#include "store/fileblock.h"
#include "store/linerecord.h"
#include "store/linestore.h"

namespace ostrel {

int addblanklines(FileBlock& file, LineRecord* after, int count, LineRecord*& first) {
  first = nullptr;
  LineRecord* last = after;
  int added = 0;
  for (; added < count; ++added) {
    std::string blank;
    LineRecord* line = addline(file, last, blank);
    // Leaves before added goes up: when the third add fails, 2 is returned and first keeps the
    // first line.
    if (line == nullptr) break;
    if (first == nullptr) first = line;
    last = line;
  }
  return added;
}

}  // namespace ostrel
