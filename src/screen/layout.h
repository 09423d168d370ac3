// Laying out a logical screen: which rows hold the id line, the command line,
// the file area, the current, scale and tab lines, the label lines or the
// status area, and which columns the prefix area and the text; the screen
// areas that SET COLOR names and how a colour request becomes an attribute.
#pragma once

#include <cstdint>
#include <span>

#include "core/words.h"
#include "screen/logicalscreen.h"

namespace ostrel {

struct FileBlock;

// The row a stored position stands for on a screen from top to bottom.
int rowof(int top, int bottom, RowKind kind, int number);
inline int rowof(int top, int bottom, RowSetting setting) {
  return rowof(top, bottom, setting.kind, setting.number);
}

// Recomputes the screen's rows from its rectangle, its view and its file's
// settings, and the program-wide CMDLINE place.
void setlayout(LogicalScreen& screen);

// Works out the prefix and text columns from the file's PREFIX setting.
void setcolumns(LogicalScreen& screen);

// Prepares a screen whose rectangle is new: layout, columns, emptied per-row
// arrays sized to the display, the cursor on its command line.
void setupscreen(LogicalScreen& screen);

// Codes of the screen areas (rows of the screen-area table).
namespace area {
inline constexpr int16_t kArrow = 1;
inline constexpr int16_t kCmdline = 2;
inline constexpr int16_t kCurline = 3;
inline constexpr int16_t kFilearea = 4;
inline constexpr int16_t kIdline = 5;
inline constexpr int16_t kMsgline = 6;
inline constexpr int16_t kPending = 7;
inline constexpr int16_t kPrefix = 8;
inline constexpr int16_t kScale = 9;
inline constexpr int16_t kShadow = 10;
inline constexpr int16_t kPfkey = 11;
inline constexpr int16_t kTabline = 12;
inline constexpr int16_t kTofeof = 13;
inline constexpr int16_t kStatarea = 14;
inline constexpr int16_t kBackground = 19;
}  // namespace area

// Codes of the colour words (rows of the colour table): 0-7 are colours.
namespace colour {
inline constexpr int16_t kHigh = 8;
inline constexpr int16_t kNoHigh = 9;
inline constexpr int16_t kRevVideo = 10;
inline constexpr int16_t kBlink = 11;
inline constexpr int16_t kNone = 12;
}  // namespace colour

// The screen areas that SET COLOR names and the colour words, searched in
// order by lookupword.
std::span<const CommandEntry> screenareas();
std::span<const CommandEntry> colournames();

// One SET COLOR request; each part may be left unset.
struct ColourRequest {
  int16_t colour = -1;       // 0-7, or -1 when none was named
  int16_t intensity = -1;    // 8 HIGH, 0 NOHIGH, -1 unset
  int16_t blink = -1;        // 128 BLINK, 0 cleared, -1 unset
  int16_t reverse = -1;      // 1 REVVIDEO, 0 cleared, -1 unset
};

// Applies the request to one area of the file (or to the program-wide areas
// MSGLINE, STATAREA and BACKGRND). Codes that name no area change nothing.
void colorarea(FileBlock& file, int areacode, const ColourRequest& request);

// The index into FileBlock::colours of an area stored per file, or -1.
int filecolourindex(int areacode);

}  // namespace ostrel
