/*
 * Picks the screen a format routine takes its width from, tests the order of a range's ends, and
 * puts status and truncation texts before the user.
 */
#include "format/formatrange.h"

#include <string>

#include "core/editor.h"
#include "devices/display.h"
#include "devices/messages.h"
#include "screen/logicalscreen.h"
#include "store/fileblock.h"
#include "store/linenumbers.h"
#include "store/linerecord.h"

namespace ostrel {

const LogicalScreen* rangescreen(const FileBlock& file, const FormatRange& range) {
  if (range.screen != nullptr) return range.screen;
  return file.screenchain != nullptr ? screenof(file.screenchain) : nullptr;
}

// False for a line against itself, so a range of one line counts as in order.
bool comesafter(const FileBlock& file, const LineRecord* a, const LineRecord* b) {
  return linenumber(file, a) > linenumber(file, b);
}

void showstatus(Editor& editor, std::string_view text) {
  progresstext(editor, text);
  showscreen(editor);
}

void reporttruncated(Editor& editor, int count) {
  if (count <= 0) return;
  postinfo(editor, std::to_string(count) + " line" + (count > 1 ? "s" : "") + " truncated");
}

}  // namespace ostrel
