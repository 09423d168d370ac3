// The zone text of a line seen in place: the part of the line between the
// ZONE columns, plus one blank when the line is shorter than the right ZONE
// column (so a string ending in a blank also matches at the end of a short
// line). Target searches read it without copying the line. In a UTF-8 file
// the zone holds the characters wholly inside its columns.
#pragma once

#include <string>
#include <string_view>

#include "core/textcolumns.h"

namespace ostrel {

struct FileBlock;
struct LineRecord;

struct ZoneView {
  std::string_view part;   // the line's own characters inside the zone
  bool blank = false;      // one blank follows them
  std::size_t offset = 0;  // where part starts in the line
  bool empty() const { return part.empty() && !blank; }
  std::size_t size() const { return part.size() + (blank ? 1 : 0); }
};

// The zone of a line for ZONE left..right (columns from 1).
ZoneView zoneview(const LineRecord* line, int left, int right, Encoding encoding = Encoding::Bytes);
ZoneView zoneview(const LineRecord* line, const FileBlock& file);

// The column (from 1) of an index into the zone text of the line.
int zonecolumn(std::string_view line, const ZoneView& zone, int left, int index, Encoding encoding);
// The index into the zone text of the first character that starts at or
// after the column (from 1); past the end of the line each column counts one.
int zoneindex(std::string_view line, const ZoneView& zone, int column, Encoding encoding);

// The first index at which the pattern occurs in the zone text, or -1.
int findinzone(std::string_view pattern, const ZoneView& zone, Encoding encoding = Encoding::Bytes);

// The zone text as one string, into a buffer the caller reuses; upper-cased
// when asked (CASE IGNORE).
void copyzone(std::string& buffer, const ZoneView& zone, bool uppercase);

}  // namespace ostrel
