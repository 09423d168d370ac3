// A logical screen: one rectangle of the physical screen showing one file,
// with the rows and columns its layout gives and what the last drawing left
// on each row. All rows and columns are physical-screen coordinates from 0.
// The ring and the line store use the fields at the top.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "store/screenlink.h"

namespace ostrel {

struct DisplayRecord;
struct FileBlock;
struct LineRecord;

// What a physical row of a screen holds, for typing and taking back.
inline constexpr int16_t kRowText = 0;      // a file line or the command line: may be typed over
inline constexpr int16_t kRowInput = 1;     // a blank row of input mode
inline constexpr int16_t kRowSentinel = 2;  // the Top-of-File or End-of-File row
inline constexpr int16_t kRowOther = 3;     // anything else

inline constexpr int kLabelLines = 8;       // two lines for each shift state
inline constexpr int kLabelWidth = 80;
inline constexpr int16_t kNoScaleRow = -1;
inline constexpr int16_t kNoTabRow = -2;

// The fields the ring and the line store use are the ScreenLink's.
struct LogicalScreen : ScreenLink {
  DisplayRecord* display = nullptr;

  // The rectangle.
  int16_t toprow = 0;
  int16_t bottomrow = 0;
  int16_t leftcolumn = 0;
  int16_t rightcolumn = 0;
  int16_t width = 0;
  int16_t setupbottom = 0;                 // the bottom row when the screen was last set up

  // The row layout.
  int16_t firstfilerow = 0;
  int16_t lastfilerow = 0;
  int16_t cursortop = 0;                   // the band the cursor may stand in:
  int16_t cursorbottom = 0;                // command line plus file area
  int16_t commandrow = -1;                 // -1 until the screen is set up
  int16_t commandcolumn = 0;               // behind the "===>" arrow
  int16_t currentrow = 0;
  int16_t scalerow = kNoScaleRow;
  int16_t tabrow = kNoTabRow;

  // The columns.
  int16_t firsttextcolumn = 0;
  int16_t lasttextcolumn = 0;
  int16_t prefixfirstcolumn = -1;          // -1 while the file has PREFIX OFF
  int16_t prefixlastcolumn = -1;

  // What the last drawing did.
  int16_t scalerowdrawn = kNoScaleRow;
  int16_t tabrowdrawn = kNoTabRow;
  int16_t firstlinerow = 0;
  LineRecord* firstline = nullptr;
  int16_t lastlinerow = 0;
  LineRecord* lastline = nullptr;

  int16_t cursorclaim = 0;                 // this screen's claim to the cursor at the next drawing

  // Per physical row, sized to the display when the screen is set up.
  std::vector<int16_t> rowsegment;         // 0 no line, 1 a line's first row, k its k-th row
  std::vector<int16_t> rowkind;            // kRowText ... kRowOther
  std::vector<uint8_t> rowchanged;         // 1 once the user typed into the row
  std::vector<std::array<char, 5>> prefixtexts;  // the prefix area as last shown or typed

  std::array<std::string, kLabelLines> labellines;  // PF-key label lines, 80 characters each

  bool inside(int row, int column) const {
    return row >= toprow && row <= bottomrow && column >= leftcolumn && column <= rightcolumn;
  }
  bool infilearea(int row) const { return row >= firstfilerow && row <= lastfilerow; }
  // The line this screen takes as current: its own copy, or the file's.
  LineRecord* shownline() const;
};

// The logical screen of a link of a file's screen chain.
inline LogicalScreen* screenof(ScreenLink* link) { return static_cast<LogicalScreen*>(link); }
inline const LogicalScreen* screenof(const ScreenLink* link) { return static_cast<const LogicalScreen*>(link); }

}  // namespace ostrel
