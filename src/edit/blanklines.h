// Blank lines added by the editing commands (ADD, SI, SOS LINEADD).
#pragma once

namespace ostrel {

struct FileBlock;
struct LineRecord;

// Adds count blank lines one after another after the line (after the last
// line when it is End-of-File), the lines after them numbered once at the
// end. Gives how many were added (fewer when memory ran out, the message
// posted) and the first of them in first (none when none was added).
int addblanklines(FileBlock& file, LineRecord* after, int count, LineRecord*& first);

}  // namespace ostrel
