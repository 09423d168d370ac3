/*
 * Keeps one prefix command in the file block between turns, as two five-character names, a count,
 * a destination letter and up to three line marks. Saving clears the old command first, and the
 * marks alone decide whether one counts as saved.
 */
#include "prefix/savedpending.h"

#include <string>

#include "prefix/prefixtable.h"
#include "store/fileblock.h"
#include "store/prefixstore.h"

namespace ostrel {

namespace {

constexpr const char* kBlankName = "     ";

std::string padded(const std::string& name) {
  std::string text = name.substr(0, 5);
  text.resize(5, ' ');
  return text;
}

}  // namespace

bool haspendingprefix(const FileBlock& file) {
  return file.marks[kPendingFirstSlot] != nullptr || file.marks[kPendingSecondSlot] != nullptr ||
         file.marks[kPendingDestinationSlot] != nullptr;
}

bool clearpendingprefix(FileBlock& file) {
  // Taken before the marks are wiped below, since the answer comes from them.
  const bool saved = haspendingprefix(file);
  file.prefixtexts[0] = kBlankName;
  file.prefixtexts[1] = kBlankName;
  file.pendingcount = 0;
  file.pendingcharacter = ' ';
  file.marks[kPendingFirstSlot] = nullptr;
  file.marks[kPendingSecondSlot] = nullptr;
  file.marks[kPendingDestinationSlot] = nullptr;
  // Dropping the shown bits lets drawprefix draw the next saved command's parts, which it would
  // otherwise skip.
  file.prefixpending = 0;
  return saved;
}

void savependingprefix(FileBlock& file, const PendingEntry& entry) {
  clearpendingprefix(file);
  file.prefixtexts[0] = padded(entry.name);
  file.prefixtexts[1] = padded(entry.secondname);
  // A count of 40000 is kept as 32767, the most an int16_t holds.
  file.pendingcount = static_cast<int16_t>(entry.count > 32767 ? 32767 : entry.count);
  file.pendingcharacter = entry.destletter;
  // The marks are set conditionally, so one left from an earlier command would survive without the
  // clearing above.
  if (!entry.name.empty()) file.marks[kPendingFirstSlot] = entry.firstline;
  // A single-line command's last line follows from its count again when it
  // is read back; only a block's other end is kept.
  if (!entry.secondname.empty()) file.marks[kPendingSecondSlot] = entry.secondline;
  if (entry.destletter != ' ') file.marks[kPendingDestinationSlot] = entry.destline;
}

void savemarker(FileBlock& file, LineRecord* line) {
  PendingEntry marker;
  marker.name = kMarkerName;
  marker.firstline = line;
  marker.code = prefixcode::kMarker;
  savependingprefix(file, marker);
}

}  // namespace ostrel
