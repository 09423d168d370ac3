#include "targets/zoneview.h"

#include <algorithm>
#include <cstdint>

#include "targets/textsearch.h"
#include "core/words.h"
#include "store/fileblock.h"
#include "store/linerecord.h"

namespace ostrel {

namespace {

// (Apart from zoneview, so that the byte path, which a search takes for every line, stays small.)
[[gnu::noinline]] ZoneView utf8zone(std::string_view text, int left, int right) {
  const int skip = left > 1 ? left - 1 : 0;
  ZoneView zone;
  const ByteRange range = innerrange(text, skip, std::max(right, skip), Encoding::Utf8);
  zone.part = text.substr(range.begin, range.size());
  zone.offset = range.begin;
  if (range.end == text.size()) {
    const int width = textwidth(text, Encoding::Utf8);
    zone.blank = width < std::max(right, 0) && width >= skip;
  }
  return zone;
}

}  // namespace

ZoneView zoneview(const LineRecord* line, int left, int right, Encoding encoding) {
  const std::string_view text = line->text();
  // A zone from column 1 over a line with fewer bytes than the zone has
  // columns holds the whole line in either encoding: nothing to count.
  if (encoding == Encoding::Utf8 && (left > 1 || text.size() >= static_cast<std::size_t>(std::max(right, 0)))) {
    return utf8zone(text, left, right);
  }
  const std::size_t length = text.size();
  const std::size_t skip = left > 1 ? static_cast<std::size_t>(left - 1) : 0;
  const std::size_t end = right > 0 ? std::min(length, static_cast<std::size_t>(right)) : 0;
  ZoneView zone;
  if (skip < end) zone.part = text.substr(skip, end - skip);
  zone.offset = std::min(skip, length);
  zone.blank = length < static_cast<std::size_t>(std::max(right, 0)) && length >= skip;
  return zone;
}

ZoneView zoneview(const LineRecord* line, const FileBlock& file) {
  return zoneview(line, file.zoneleft, file.zoneright, file.encoding);
}

int zonecolumn(std::string_view line, const ZoneView& zone, int left, int index, Encoding encoding) {
  if (encoding == Encoding::Bytes) return left + index;
  return columnof(line, zone.offset + static_cast<std::size_t>(index), encoding) + 1;
}

int zoneindex(std::string_view line, const ZoneView& zone, int column, Encoding encoding) {
  const int first = std::max(column - 1, 0);
  const std::size_t at = innerrange(line, first, INT16_MAX, encoding).begin;
  if (at < line.size()) return at <= zone.offset ? 0 : static_cast<int>(at - zone.offset);
  // Past the end of the line each column counts one, as the blank does.
  const int beyond = first - textwidth(line, encoding);
  return static_cast<int>(line.size() - std::min(zone.offset, line.size())) + std::max(beyond, 0);
}

int findinzone(std::string_view pattern, const ZoneView& zone, Encoding encoding) {
  if (pattern.empty() || pattern.size() > zone.size()) return -1;
  // The byte search first, as fast as with bytes: only a hit is checked for
  // lying between characters.
  const std::size_t found = zone.part.find(pattern);
  if (found != std::string_view::npos) {
    if (encoding == Encoding::Bytes || (unitboundary(zone.part, found, encoding) &&
                                        unitboundary(zone.part, found + pattern.size(), encoding))) {
      return static_cast<int>(found);
    }
    const int later = findfwd(pattern, zone.part, static_cast<int>(found) + 1, encoding);
    if (later >= 0) return later;
  }
  // An occurrence that ends in the appended blank.
  if (zone.blank && pattern.back() == ' ') {
    const std::string_view head = pattern.substr(0, pattern.size() - 1);
    const std::size_t at = zone.part.size() - std::min(head.size(), zone.part.size());
    if (zone.part.ends_with(head) && unitboundary(zone.part, at, encoding)) return static_cast<int>(at);
  }
  return -1;
}

void copyzone(std::string& buffer, const ZoneView& zone, bool uppercase) {
  buffer.assign(zone.part);
  if (zone.blank) buffer.push_back(' ');
  if (uppercase) upcase(buffer);
}

}  // namespace ostrel
