// Line numbers that stay right without renumbering a file after each change.
// A file counts its lines from both ends (LineCounts in store/fileblock.h):
// a run from Top-of-File whose numbers are known, a run up to End-of-File
// whose distances from it are known, and between them lines whose place a
// change made unknown. A number asked for between them is counted from the
// nearer run, which then takes the lines counted in; a change forgets only
// the places between itself and the run it touches. So k changes near the top
// of a file, each followed by a look at the numbers near it, cost O(k), not
// O(k x n).
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace ostrel {

struct FileBlock;
struct LineRecord;

// The line's number: 0 for Top-of-File, 1 to n for the lines of an n-line
// file, n + 1 for End-of-File. Every reader of a line number asks here. A line
// in the recover list has no number: 0.
int32_t linenumber(const FileBlock& file, const LineRecord* line);

// Whether the line's number is known without counting lines.
bool numberathand(const LineRecord* line);

// The line numbered n: Top-of-File for n <= 0, End-of-File for n past the last
// line. Reached from the nearest line whose number is known (Top-of-File,
// End-of-File, the ends of the two counted runs, the current line and the
// line near, when given and counted), so it costs the distance from there.
LineRecord* linenumbered(const FileBlock& file, int32_t n, const LineRecord* near = nullptr);

// For the line store's routines (store/linestore.h), which keep the counts
// through every change; nothing else calls these.

// A new file of Top-of-File and End-of-File only, linked to each other.
void startnumbering(FileBlock& file);
// The line was just linked into the file.
void numberadded(FileBlock& file, LineRecord* added);
// The replacement stands where old stood; old is about to go.
void numberreplaced(FileBlock& file, const LineRecord* old, LineRecord* replacement);
// The lines first to last, still linked, are about to be deleted; gives their count.
int32_t numberdeleting(FileBlock& file, LineRecord* first, LineRecord* last);
// A run of lines that is about to stand in a new order (SORT, and its undo):
// the numbers of the line before it and of the two counted runs' ends, taken
// before any of its lines moves. The run's places stay what they were place
// by place, so no other line's number changes.
struct RunNumbers {
  int32_t before = 0;
  int32_t countedto = 0;
  int32_t countedfrom = 0;
};
RunNumbers numbersaround(FileBlock& file, LineRecord* before);
// For a caller that numbers the whole file afterwards (UNDO and REDO, whose
// moves leave the counts behind): the run's lines are left without a place.
inline constexpr RunNumbers kUncounted{0, -1, INT32_MAX};
// The line carries its index in the run in place of its number, until
// linkinorder gives it one again. Nothing may ask its number in between.
void stampindex(LineRecord* line, uint32_t index);
// Links the records of the order between before and after, in one pass that
// writes each record once: its links and its number. Where oldindex is given,
// oldindex[i] gets the index order[i] was stamped with.
void linkinorder(FileBlock& file, const RunNumbers& numbers, LineRecord* before, LineRecord* after,
                 std::span<LineRecord* const> order, uint32_t* oldindex);
// Every line from the line on may have been linked by hand: counts them all
// again from the nearest line before it that is counted from Top-of-File.
void numberfrom(FileBlock& file, LineRecord* line);
// The first place in the file that disagrees with the line's position, or an
// empty text.
std::string checknumbers(const FileBlock& file);

}  // namespace ostrel
