// A logical screen: one rectangle of the physical screen showing one file.
// The ring and the line store use the fields at the top; the layout and
// drawing code fills in the rest.
#pragma once

#include <cstdint>
#include <string>

namespace ostrel {

struct FileBlock;
struct LineRecord;

// A screen-row form: absolute row, "+n" from the top, "-n" from the bottom,
// "M+n" from the middle.
enum class RowKind : int16_t { Absolute = 0, FromTop = 1, FromBottom = 2, Middle = 3 };

struct RowSetting {
  RowKind kind = RowKind::Middle;
  int16_t number = 0;
  bool operator==(const RowSetting&) const = default;
};

// The nine values that travel between a file and the screen that shows it.
struct ViewState {
  LineRecord* currentline = nullptr;
  bool scaleon = false;
  RowSetting scale{RowKind::Middle, -2};
  bool tablineon = false;
  RowSetting tabline{RowKind::Middle, -3};
  RowSetting curline{RowKind::Middle, -1};
};

struct LogicalScreen {
  FileBlock* file = nullptr;               // the file shown; none when the ring is empty
  LogicalScreen* nextsamefile = nullptr;   // the next screen showing the same file
  ViewState view;                          // this screen's copy of the file's view
  bool fullredraw = true;                  // draw every row at the next turn
  std::string commandtext;                 // the pending command-line text
  int16_t commandrow = -1;                 // physical row of the command line; -1 none
};

}  // namespace ostrel
