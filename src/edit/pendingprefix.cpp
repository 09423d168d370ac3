#include "edit/pendingprefix.h"

#include <string>

#include "store/fileblock.h"

namespace ostrel {

namespace {

constexpr const char* kBlankName = "     ";
constexpr const char* kMarkerName = "\a\a\a\a\a";
// The mark slots of the saved command's first, second and destination lines.
constexpr std::size_t kFirstSlot = 0;
constexpr std::size_t kPendingSlots[] = {kFirstSlot, 1, 2};

}  // namespace

bool pendingprefixsaved(const FileBlock& file) {
  for (std::size_t slot : kPendingSlots) {
    if (file.marks[slot] != nullptr) return true;
  }
  return false;
}

void forgetpendingprefix(FileBlock& file) {
  file.prefixtexts[0] = kBlankName;
  file.prefixtexts[1] = kBlankName;
  file.pendingcount = 0;
  file.pendingcharacter = ' ';
  for (std::size_t slot : kPendingSlots) file.marks[slot] = nullptr;
  // No part of it is on the screen any more either.
  file.prefixpending = 0;
}

void savestructuredmarker(FileBlock& file, LineRecord* line) {
  forgetpendingprefix(file);
  file.prefixtexts[0] = kMarkerName;
  file.marks[kFirstSlot] = line;
}

}  // namespace ostrel
