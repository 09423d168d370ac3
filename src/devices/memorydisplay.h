// A display in memory for tests: it keeps what was last shown, cell by cell.
#pragma once

#include <deque>
#include <optional>
#include <string>

#include "core/textcolumns.h"
#include "devices/displayport.h"

namespace ostrel {

class MemoryDisplay : public DisplayPort {
 public:
  MemoryDisplay(int rows = 25, int columns = 80, bool colour = true)
      : rows_(rows), columns_(columns), colour_(colour) {}

  bool open() override {
    opened = openable;
    return openable;
  }
  void close() override { closed = true; }
  int rows() const override { return rows_; }
  int columns() const override { return columns_; }
  bool colour() const override { return colour_; }
  void show(const std::vector<Cell>& cells, int rows, int columns) override {
    if (userowns) {
      ++showwhilegiven;
      return;
    }
    shown = cells;
    shownrows = rows;
    showncolumns = columns;
    ++showcount;
  }
  void setpalette(const std::array<uint8_t, 16>& registers) override {
    palette = registers;
    ++palettecount;
  }
  void givescreen() override { userowns = true; }
  void takescreen() override { userowns = false; }
  void writeconsole(std::string_view text) override { console.append(text); }
  std::optional<std::string> readconsole(std::size_t limit) override {
    if (consoleinput.empty()) return std::nullopt;
    std::string line = consoleinput.front().substr(0, limit);
    consoleinput.pop_front();
    console.append(line + "\n");  // echoed as a terminal in line mode does
    return line;
  }
  void interruptkey(bool on) override {
    interruptible = on;
    if (on) ++interruptibleruns;
  }
  void beep() override { ++beeps; }
  bool setclipboard(std::string_view text) override {
    if (!hasclipboard) return false;
    clipboard = std::string(text);
    ++clipboardcount;
    return true;
  }
  bool saveuserpalette() override { return userpalette.has_value(); }
  void restoreuserpalette() override {
    if (userpalette) palette = *userpalette;
    ++restorecount;
  }
  bool takeresize() override {
    const bool was = resizepending;
    resizepending = false;
    return was;
  }

  // What the last show made visible.
  void showdisplay(const DisplayRecord& display) override {
    shownclusters = display.clusters;
    show(display.cells, display.rows(), display.columns);
  }
  // The row as the terminal would show it, as bytes: a byte cell its byte, a
  // character its UTF-8 bytes, the right half of a wide one nothing, and a
  // character cut by an edge "…".
  std::string rowtext(int row) const {
    std::string text;
    for (int c = 0; c < showncolumns; ++c) {
      const Cell cell = cellat(row, c);
      switch (cell.kind) {
        case CellKind::Byte: text.push_back(static_cast<char>(cell.character)); break;
        case CellKind::Char: appendutf8(text, cell.character); break;
        case CellKind::Cluster:
          if (cell.character < shownclusters.size()) text += shownclusters[cell.character];
          break;
        case CellKind::Follow: break;
        case CellKind::Cut: text += "\u2026"; break;
      }
    }
    return text;
  }
  Cell cellat(int row, int column) const { return shown[static_cast<std::size_t>(row * showncolumns + column)]; }
  // The screen changes its size; the editor hears of it at its next wait.
  void resizeto(int rows, int columns) {
    rows_ = rows;
    columns_ = columns;
    resizepending = true;
  }

  bool openable = true;
  bool opened = false;
  bool closed = false;
  bool userowns = false;
  bool resizepending = false;
  std::vector<Cell> shown;
  std::vector<std::string> shownclusters;  // the cluster list of the display last shown
  int shownrows = 0;
  int showncolumns = 0;
  int showcount = 0;
  int showwhilegiven = 0;
  int beeps = 0;
  bool hasclipboard = true;  // the screen has a clipboard
  std::string clipboard;     // what was last put on it
  int clipboardcount = 0;
  std::array<uint8_t, 16> palette{};
  int palettecount = 0;
  int restorecount = 0;
  std::optional<std::array<uint8_t, 16>> userpalette;  // none: it cannot be read
  std::string console;
  std::deque<std::string> consoleinput;  // lines typed in line mode, then the end of input
  bool interruptible = false;
  int interruptibleruns = 0;

 private:
  int rows_;
  int columns_;
  bool colour_;
};

}  // namespace ostrel
