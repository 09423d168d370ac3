#include "screen/margins.h"

#include <algorithm>

#include "screen/drawgeometry.h"
#include "screen/logicalscreen.h"
#include "store/fileblock.h"

namespace ostrel {

namespace {

bool zonedefault(const FileBlock& file) { return file.zoneleft == 1 && file.zoneright == kLongestLine; }
bool verifydefault(const FileBlock& file) { return file.verifystart == 1 && file.verifyend == kLongestLine; }

}  // namespace

int textwidth(const LogicalScreen* screen) {
  if (screen == nullptr) return kLongestLine;
  return std::max(screen->lasttextcolumn - screen->firsttextcolumn + 1, 1);
}

int powermargins(const FileBlock& file, const LogicalScreen* screen, std::string& indent) {
  int width = 0;
  int blanks = 0;
  if (zonedefault(file)) {
    width = verifydefault(file) ? textwidth(screen) : file.verifyend - file.verifystart + 1;
    blanks = file.verifystart + file.vershift - 1;
  } else {
    width = file.zoneright - file.zoneleft + 1;
    blanks = file.zoneleft - 1;
  }
  // A line holds at most 511 characters: a view shifted far to the right
  // must not make the indentation and the width pass it.
  blanks = std::clamp(blanks, 0, kLongestLine - 1);
  width = std::clamp(width, 1, kLongestLine - blanks);
  indent.assign(static_cast<std::size_t>(blanks), ' ');
  return width;
}

}  // namespace ostrel
