/*
 * Picks the current line, the view's own before the file's, else null.
 */
#include "screen/logicalscreen.h"

#include "store/fileblock.h"

namespace ostrel {

LineRecord* LogicalScreen::shownline() const {
  if (view.currentline != nullptr) return view.currentline;
  return file != nullptr ? file->currentline : nullptr;
}

}  // namespace ostrel
