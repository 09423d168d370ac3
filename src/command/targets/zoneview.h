// The zone text of a line seen in place: the part of the line between the
// ZONE columns, plus one blank when the line is shorter than the right ZONE
// column (so a string ending in a blank also matches at the end of a short
// line). Target searches read it without copying the line.
#pragma once

#include <string>
#include <string_view>

namespace ostrel {

struct FileBlock;
struct LineRecord;

struct ZoneView {
  std::string_view part;   // the line's own characters inside the zone
  bool blank = false;      // one blank follows them
  bool empty() const { return part.empty() && !blank; }
  std::size_t size() const { return part.size() + (blank ? 1 : 0); }
};

// The zone of a line for ZONE left..right (columns from 1).
ZoneView zoneview(const LineRecord* line, int left, int right);
ZoneView zoneview(const LineRecord* line, const FileBlock& file);

// The first index at which the pattern occurs in the zone text, or -1.
int findinzone(std::string_view pattern, const ZoneView& zone);

// The zone text as one string, into a buffer the caller reuses; upper-cased
// when asked (CASE IGNORE).
void copyzone(std::string& buffer, const ZoneView& zone, bool uppercase);

}  // namespace ostrel
