// What the ring and the line store know of a logical screen: the file it
// shows, the next screen of the same file, its copy of the file's view and
// what the ring asks of its next drawing. A logical screen (screen/
// logicalscreen.h) is a ScreenLink with its layout and drawing state.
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

struct ScreenLink {
  FileBlock* file = nullptr;               // the file shown; none when the ring is empty
  ScreenLink* nextsamefile = nullptr;      // the next screen showing the same file
  ViewState view;                          // this screen's copy of the file's view
  bool fullredraw = true;                  // draw every row at the next turn
  std::string commandtext;                 // put on the command line at the next drawing, then emptied
  bool labelsstale = true;                 // the label lines must be built again before showing
};

}  // namespace ostrel
