/*
 * Moves the screen between editor and user, and keeps the display record in step with the port.
 * initscreen opens the port, builds the record and takes the screen; closescreen gives it back and
 * drops the record. They share the screengiven flag: while it is set, showscreen, showtitle and
 * setpalette send nothing to the port.
 */
#include "devices/display.h"

#include <algorithm>
#include <memory>
#include <string>

#include "core/counts.h"
#include "core/returncodes.h"
#include "core/words.h"
#include "devices/displayport.h"
#include "devices/keyboard.h"
#include "core/editor.h"
#include "devices/screenbuffer.h"

namespace ostrel {

namespace {

constexpr int kPaletteRegisters = 16;
constexpr int kPaletteMax = 63;
constexpr int kNoPaletteRc = 8;
constexpr int kBadPaletteValueRc = 6;

void fillcolourmap(DisplayRecord& d) {
  for (int i = 0; i < 16; ++i) {
    // Without colour, 0 and 8 map to 0 and the rest to 7, so 12 becomes 7; with colour it stays
    // 12.
    d.colourmap[static_cast<std::size_t>(i)] =
        static_cast<int16_t>(d.colour ? i : (i == 0 || i == 8 ? 0 : 7));
  }
}

// Sizes the buffer for the new screen, keeping the cells that still fit.
void resizekeeping(DisplayRecord& d, int rows, int columns) {
  // Copied before d.resize changes the cells, and read with the old width: going from 80 to 100
  // columns, row 2 column 5 is old cell 2 * 80 + 5 = 165.
  const std::vector<Cell> old = d.cells;
  const int oldrows = d.rows();
  const int oldcolumns = d.columns;
  d.resize(rows, columns);
  for (int r = 0; r < std::min(oldrows, d.rows()); ++r) {
    for (int c = 0; c < std::min(oldcolumns, static_cast<int>(d.columns)); ++c) {
      d.at(r, c) = old[static_cast<std::size_t>(r * oldcolumns + c)];
    }
  }
}

}  // namespace

bool initscreen(Editor& editor, std::string_view /*fontname*/) {
  DeviceState& dev = editor.devices;
  if (dev.port == nullptr || !dev.port->open()) return false;
  // Must come before takescreen, which sets the editor's palette over the user's colours.
  dev.userpalettesaved = dev.port->saveuserpalette();
  auto record = std::make_unique<DisplayRecord>();
  record->colour = dev.port->colour();
  fillcolourmap(*record);
  record->lowestrow = 0;
  record->lowestcolumn = 0;
  record->resize(dev.port->rows(), dev.port->columns());
  dev.display = std::move(record);
  dev.screengiven = true;  // the terminal is the user's until it is taken
  takescreen(editor);
  if (dev.keyboard != nullptr) dev.keyboard->reportmouse(editor.settings.mouse);
  clearscreen(*dev.display, static_cast<uint8_t>(dev.display->colourmap[0]));
  resetkeyboard(editor);
  return true;
}

void closescreen(Editor& editor) {
  DeviceState& dev = editor.devices;
  if (!dev.display) return;
  // Goes first, while the port is still open and userpalettesaved still tells whether to restore
  // the colours.
  givescreen(editor);
  if (dev.port != nullptr) dev.port->close();
  dev.editorpalette.reset();
  dev.userpalettesaved = false;
  dev.display.reset();
}

void showscreen(Editor& editor) {
  DeviceState& dev = editor.devices;
  if (!dev.display || dev.port == nullptr || dev.screengiven) return;
  dev.port->cursorshape(editor.screen.insertmode);
  dev.port->showdisplay(*dev.display);
}

void takescreen(Editor& editor) {
  DeviceState& dev = editor.devices;
  if (dev.port == nullptr) return;
  // Filled only when empty, so registers changed through setpalette survive a spell on the user's
  // screen.
  if (!dev.editorpalette) dev.editorpalette = kEditorPalette;
  if (dev.screengiven) dev.port->takescreen();
  dev.screengiven = false;
  dev.port->setpalette(*dev.editorpalette);
}

void givescreen(Editor& editor) {
  DeviceState& dev = editor.devices;
  if (dev.port == nullptr) return;
  // Without the user's colours the editor's stay: nothing better is known.
  if (dev.userpalettesaved) dev.port->restoreuserpalette();
  if (!dev.screengiven) dev.port->givescreen();
  dev.screengiven = true;
}

bool checkresize(Editor& editor) {
  DeviceState& dev = editor.devices;
  // takeresize reports a change only once, so it is asked last: without a display the change stays
  // pending.
  if (dev.port == nullptr || !dev.display || !dev.port->takeresize()) return false;
  resizekeeping(*dev.display, dev.port->rows(), dev.port->columns());
  // Recomputes the indicator columns before onresize runs; at 80 columns CAPS goes to 69.
  resetkeyboard(editor);
  if (dev.onresize) dev.onresize(editor);
  return true;
}

bool copytoclipboard(Editor& editor, std::string_view text) {
  DisplayPort* port = editor.devices.port;
  return port != nullptr && port->setclipboard(text);
}

void showtitle(Editor& editor, std::string_view name, bool changed) {
  DeviceState& dev = editor.devices;
  // A title skipped here is not remembered, so a later call can still send it.
  if (dev.port == nullptr || dev.screengiven) return;
  std::string title(name);
  if (changed) title += " *";
  if (title == dev.title) return;
  dev.port->settitle(title);
  dev.title = std::move(title);
}

int setpalette(Editor& editor, std::string_view text, int& position, Message& message) {
  DeviceState& dev = editor.devices;
  if (!dev.editorpalette) {
    message = "Unable to set palette registers.";
    return kNoPaletteRc;
  }
  const int size = static_cast<int>(text.size());
  for (int i = 0; i < kPaletteRegisters; ++i) {
    // Trailing blanks are no further operand (a missing count would read as 1).
    skipblanks(text, position);
    // Registers without a value keep their setting: two values change registers 0 and 1 only.
    if (position >= size) break;
    int value = 0;
    const int result = getcount(value, text, position, message);
    if (result != rc::kOk) return result;
    if (value < 0 || value > kPaletteMax) {
      message = "Invalid palette register value: " + std::to_string(value);
      return kBadPaletteValueRc;
    }
    (*dev.editorpalette)[static_cast<std::size_t>(i)] = static_cast<uint8_t>(value);
  }
  // While the user owns the screen the values are only stored; the next takescreen sends them.
  if (dev.port != nullptr && !dev.screengiven) dev.port->setpalette(*dev.editorpalette);
  return rc::kOk;
}

}  // namespace ostrel
