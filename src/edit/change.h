// CHANGE /old/new/ [target] [count]: replaces up to count occurrences of the
// old string in each line of a range, within the ZONE columns, without letting
// a line grow past its TRUNC column; text beyond TRUNC keeps its columns.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/commandfn.h"
#include "core/textcolumns.h"

namespace ostrel {

struct Editor;
struct FileBlock;

// What one CHANGE applies to each line.
struct ChangeRule {
  std::string_view from;
  std::string_view to;
  int zoneleft = 1;     // columns from 1
  int zoneright = 511;
  int trunc = 511;
  int count = 1;        // occurrences at most, per line
  Encoding encoding = Encoding::Bytes;  // how the line's columns are counted
};

struct LineChange {
  int32_t occurrences = 0;
  bool changed = false;
  bool truncated = false;   // a replacement was cut at TRUNC; the line's search stopped there
};

// Applies the rule to a copy of a line's text. The result may end in blanks;
// the line store removes them when the text is stored. In a UTF-8 line the
// zone and TRUNC count columns: an occurrence must lie wholly inside the
// zone, and a replacement that would reach past TRUNC keeps only the
// characters that fit, never part of one.
LineChange changetext(std::string& text, const ChangeRule& rule);

CommandFn changecommand;

}  // namespace ostrel
