/*
 * Sets up an editor whose display and keyboard live in memory, so that tests can draw screens and
 * read the cells back. The constructor connects the devices and opens the first screen; draw then
 * fills the display record that rowtext and attribute read and type writes into.
 */
#include "screenfixture.h"

#include <stdexcept>

#include "devices/screenbuffer.h"
#include "screen/layout.h"
#include "screen/screenlist.h"
#include "testfiles.h"

namespace ostrel::testing {

ScreenFixture::ScreenFixture(const std::vector<std::string>& lines, int rows, int columns, bool colour)
    : port(rows, columns, colour) {
  editor.devices.display = std::make_unique<DisplayRecord>();
  editor.devices.display->resize(rows, columns);
  editor.devices.display->colour = colour;
  editor.devices.port = &port;
  editor.devices.keyboard = &keyboard;
  editor.attributes.setfor(colour);
  editor.settings.consolemode = false;  // messages are queued, as under the editing screen
  // Has to come before firstscreen, which is given the file that addfile makes current.
  addfile(editor, current, lines);
  if (firstscreen(editor, *current) != 0) throw std::runtime_error("firstscreen failed");
  // The keyboard's wait draws the labels and follows a resize, as for the program.
  installscreenhooks(editor);
}

CursorChoice ScreenFixture::draw() {
  CursorChoice cursor;
  for (auto& s : editor.screens) {
    // Columns and layout are set anew before each drawing, so changes a test made since the last
    // pass take effect.
    setcolumns(*s);
    setlayout(*s);
    if (s->file != nullptr && s->file->inputmode) {
      drawinput(*s, cursor);
    } else {
      drawscreen(*s, cursor);
    }
  }
  return cursor;
}

std::string ScreenFixture::rowtext(int row, int column, int count) const {
  const DisplayRecord& d = *editor.devices.display;
  // A negative count means up to the right edge: from column 10 of 80 that is 70 cells.
  if (count < 0) count = d.columns - column;
  return getrow(d, row, column, count);
}

int ScreenFixture::attribute(int row, int column) const { return editor.devices.display->at(row, column).attribute; }

void ScreenFixture::type(int row, int column, const std::string& text) {
  puttext(*editor.devices.display, row, column, text);
  for (auto& s : editor.screens) {
    if (row < static_cast<int>(s->rowchanged.size())) s->rowchanged[static_cast<std::size_t>(row)] = 1;
  }
}

}  // namespace ostrel::testing
