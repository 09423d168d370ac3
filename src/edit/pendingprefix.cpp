#include "edit/pendingprefix.h"

#include <string>

#include "store/fileblock.h"

namespace ostrel {

namespace {

constexpr const char* kBlankName = "     ";
constexpr const char* kMarkerName = "\a\a\a\a\a";
// The mark slots of the saved command's first, second and destination lines.
constexpr int kPendingSlots[] = {0, 1, 2};

}  // namespace

void forgetpendingprefix(FileBlock& file) {
  file.prefixtexts[0] = kBlankName;
  file.prefixtexts[1] = kBlankName;
  file.pendingcount = 0;
  file.pendingcharacter = ' ';
  for (int slot : kPendingSlots) file.marks[static_cast<std::size_t>(slot)] = nullptr;
  file.prefixpending = 0;
}

void savestructuredmarker(FileBlock& file, LineRecord* line) {
  forgetpendingprefix(file);
  file.prefixtexts[0] = kMarkerName;
  file.marks[static_cast<std::size_t>(kPendingSlots[0])] = line;
  file.prefixpending = 1;
}

}  // namespace ostrel
