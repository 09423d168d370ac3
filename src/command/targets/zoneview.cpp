/*
 * Cuts the ZONE columns out of a line as a view, then searches that view or copies it. The blank
 * after a short line is only a flag, which findinzone and copyzone both honour, so they see the
 * same text. The view points into the line and is valid only while the line's text stays
 * unchanged.
 */
#include "command/targets/zoneview.h"

#include <algorithm>

#include "core/words.h"
#include "store/fileblock.h"
#include "store/linerecord.h"

namespace ostrel {

ZoneView zoneview(const LineRecord* line, int left, int right) {
  const std::string_view text = line->text();
  const std::size_t length = text.size();
  const std::size_t skip = left > 1 ? static_cast<std::size_t>(left - 1) : 0;
  const std::size_t end = right > 0 ? std::min(length, static_cast<std::size_t>(right)) : 0;
  ZoneView zone;
  if (skip < end) zone.part = text.substr(skip, end - skip);
  // "abc" with zone 2..5 gives "bc" and the blank; with zone 5..8 the line ends before the zone,
  // so there is neither.
  zone.blank = length < static_cast<std::size_t>(std::max(right, 0)) && length >= skip;
  return zone;
}

ZoneView zoneview(const LineRecord* line, const FileBlock& file) {
  return zoneview(line, file.zoneleft, file.zoneright);
}

int findinzone(std::string_view pattern, const ZoneView& zone) {
  if (pattern.empty() || pattern.size() > zone.size()) return -1;
  const std::size_t found = zone.part.find(pattern);
  if (found != std::string_view::npos) return static_cast<int>(found);
  // An occurrence that ends in the appended blank.
  if (zone.blank && pattern.back() == ' ') {
    const std::string_view head = pattern.substr(0, pattern.size() - 1);
    // "c " in "bc" plus blank: head is "c", found at index 1.
    if (zone.part.ends_with(head)) return static_cast<int>(zone.part.size() - head.size());
  }
  return -1;
}

void copyzone(std::string& buffer, const ZoneView& zone, bool uppercase) {
  buffer.assign(zone.part);
  if (zone.blank) buffer.push_back(' ');
  if (uppercase) upcase(buffer);
}

}  // namespace ostrel
