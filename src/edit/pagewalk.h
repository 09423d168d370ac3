// The page walks of FORWARD and BACKWARD: which line falls on the current row
// once the line that was lowest on the screen is brought to the top of the
// file area (or the line that was topmost to its bottom). Lines take the rows
// the drawing gives them: a long line its continuation rows, the scale and tab
// rows one row each and no file line.
#pragma once

namespace ostrel {

struct FileBlock;
struct LineRecord;
struct LogicalScreen;

// The new current line for a page forward from the screen's last line.
LineRecord* forwardwalk(const LogicalScreen& screen, LineRecord* lastline);
// The new current line for a page backward from the screen's first line.
LineRecord* backwardwalk(const LogicalScreen& screen, LineRecord* firstline);

// The line of the file that the screen last drew lowest (or topmost), or
// nullptr when the screen was never drawn or that line is no longer in the
// file (lines deleted since). Only the pointers are compared: a line that is
// gone is never read.
LineRecord* shownlastline(const LogicalScreen& screen, const FileBlock& file);
LineRecord* shownfirstline(const LogicalScreen& screen, const FileBlock& file);

}  // namespace ostrel
