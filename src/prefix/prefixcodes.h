// What each prefix command code means to the queue: how a field of that
// code is placed in it, when its entry is complete, which lines the overlap
// test looks at, and what runs it. One constant row per code.
#pragma once

#include <cstdint>

#include "prefix/prefixoperation.h"

namespace ostrel {

// Where a read field goes in the queue.
enum class Placement : uint8_t {
  Destination,  // F, P, B: joins the first copy or move still without one
  Source,       // C, M: joins the first destination still without a source
  BlockEnd,     // DD, CC, ...: the other end of the first block with one end
  Point,        // .name
  Counted,      // D, CE: the count gives the last line
  Single,       // the line alone
  Row,          // SCALE, TABL, SI and the marker: the count is the field's screen row
};

// When an entry still waits for another field.
enum class Completion : uint8_t {
  Complete,         // never waits
  Destination,      // C, M: until it has a destination
  Source,           // F, P, B alone: always
  BothEnds,         // a block: until both ends are there
  EndsAndDestination,  // CC, MM: both ends and a destination
};

// Which of the entry's lines must lie outside every other entry's block.
enum class OverlapRule : uint8_t {
  None,         // SCALE, TABL
  FirstLine,
  Range,        // the first line, and the second when the entry is a block
  Destination,  // a destination alone: its line
  Source,       // a copy or move: its lines and its destination, which must lie outside its own block too
};

struct PrefixCodeRow {
  int16_t code;
  Placement placement;
  Completion completion;
  OverlapRule overlap;
  bool block;          // the entry covers its first to its second line
  int16_t weight;      // its claim to the cursor after it ran
  bool changeslines;   // refused on a READONLY file
  PrefixFn* run;       // none: the operation is not in the program (yet)
};

// The row of a code from 1 to 24, or nullptr.
const PrefixCodeRow* prefixrow(int code);

}  // namespace ostrel
