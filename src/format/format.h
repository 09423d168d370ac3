// Reshaping the text of a range of lines: flowing it into lines that fit the
// margins (TF), flowing and justifying it (TJ), centring lines (CE), and
// shifting lines left or right inside the zone (<, <<, >, >>). The prefix
// queue runs one routine for each complete entry of these commands; all five
// have the one form FormatFn.
#pragma once

#include <cstdint>

#include "core/boundedtext.h"
#include "screen/alteration.h"

namespace ostrel {

struct FileBlock;
struct LineRecord;
struct LogicalScreen;

// The lines a routine works on, as the prefix entry gives them: the block's
// two ends (flow, justify, the block shifts), the line and the line its count
// reaches (centre), or the one line twice (< and >). Either end may be the
// Top-of-File or End-of-File line. The count is the shift amount (at least
// 1). The screen is the one whose prefix area held the command: its text
// width is the line width while ZONE and VERIFY are at their defaults (the
// file's first screen when none is given).
//
// Flow and justify replace the block: on success first and second become the
// first and last new lines. Every routine keeps first and second pointing at
// lines of the file when it replaces them.
struct FormatRange {
  LineRecord* first = nullptr;
  LineRecord* second = nullptr;
  int count = 1;
  const LogicalScreen* screen = nullptr;
};

// Where the routine asks the cursor to go: a line, and a text column of it
// from 1 or -1 for the line's prefix area. No line: the prefix queue's own
// choice (the entry's first line).
struct FormatCursor {
  LineRecord* line = nullptr;
  int16_t column = -1;
};

// 0, or a return code with the message: 4 "Unable to add line to file"
// (flow), 4 with the line store's text when a line cannot be replaced, 5
// "Shift count too large". Each change of the file's lines is handed to
// `alteration` once per routine (the main loop's counts it and writes the
// autosave copy when the interval is reached). Lines cut by a shift are
// reported as an information message ("1 line truncated").
using FormatFn = int(FileBlock& file, FormatRange& range, FormatCursor& cursor, Message& message,
                     AlterationFn* alteration);

FormatFn textflow;     // TF: " Flowing...", the cursor on the first new line
FormatFn textjustify;  // TJ: " Flowing...", " Justifying...", the cursor on the first new line
FormatFn textcentre;   // CE: " Centering...", the cursor on the line after the range
FormatFn shiftleft;    // < and <<: the cursor on the first line of the range
FormatFn shiftright;   // > and >>: the cursor on the first line of the range

}  // namespace ostrel
