// An editor with a display in memory, one file and the first logical screen
// over the whole display, with the screen layer's hooks installed, for tests
// that draw screens and read cells back.
#pragma once

#include <string>
#include <vector>

#include "devices/memorydisplay.h"
#include "devices/keyboardport.h"
#include "screen/draw.h"
#include "screen/logicalscreen.h"
#include "core/editor.h"

namespace ostrel::testing {

class ScreenFixture {
 public:
  explicit ScreenFixture(const std::vector<std::string>& lines = {"one", "two", "three", "four", "five"},
                         int rows = 25, int columns = 80, bool colour = true);

  LogicalScreen& screen(std::size_t index = 0) { return *editor.screens.at(index); }
  FileBlock& file() { return *current; }
  DisplayRecord& display() { return *editor.devices.display; }

  // Lays out and draws every screen as a turn of the main loop does; gives
  // the cursor the pass chose.
  CursorChoice draw();

  // The characters of a row (from column, count cells; to the edge when -1)
  // and the attribute of one cell.
  std::string rowtext(int row, int column = 0, int count = -1) const;
  int attribute(int row, int column) const;

  // Types the text into the buffer at the position and marks the row changed
  // on every screen, as the keystroke loop does.
  void type(int row, int column, const std::string& text);

  Editor editor;
  FileBlock* current = nullptr;
  MemoryDisplay port;
  ScriptedKeyboard keyboard;
};

}  // namespace ostrel::testing
