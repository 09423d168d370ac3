// The thin port between the screen buffer and a real screen. The terminal
// implementation lives in devices/terminal; tests use the memory display.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/displayrecord.h"

namespace ostrel {

class DisplayPort {
 public:
  virtual ~DisplayPort() = default;

  // Takes the terminal; false when there is no display to open.
  virtual bool open() = 0;
  // Why the last open failed, as a sentence for the user ("TERM is not
  // set."), or empty when the display cannot say.
  virtual std::string openproblem() const { return {}; }
  // Gives the terminal back for good: blank, cursor visible, normal modes.
  virtual void close() = 0;
  virtual int rows() const = 0;
  virtual int columns() const = 0;
  virtual bool colour() const = 0;

  // Makes the buffer visible: rows x columns cells in row-major order.
  // Ignored while the user owns the screen.
  virtual void show(const std::vector<Cell>& cells, int rows, int columns) = 0;
  // The same for the whole display record: a screen that draws characters
  // with combining marks takes their text from the record's cluster list.
  virtual void showdisplay(const DisplayRecord& display) { show(display.cells, display.rows(), display.columns); }
  // Sets the 16 palette registers (6-bit values), where the screen allows.
  virtual void setpalette(const std::array<uint8_t, 16>& registers) = 0;
  // Gives the screen back to the user's line mode, and takes it again.
  virtual void givescreen() = 0;
  virtual void takescreen() = 0;
  // Writes text in line mode while the user owns the screen.
  virtual void writeconsole(std::string_view text) = 0;
  // Reads one line typed in line mode (the user owns the screen), without
  // its line end and cut to limit characters; nothing at the end of input.
  virtual std::optional<std::string> readconsole(std::size_t limit) = 0;
  // While on, the interrupt key (Ctrl+C) raises the interrupt signal instead
  // of arriving as a key: it is how a running macro is stopped.
  virtual void interruptkey(bool on) = 0;

  // The audible alarm.
  virtual void beep() {}
  // Remembers the user's colours; false when they cannot be read, and then
  // restoreuserpalette is never called.
  virtual bool saveuserpalette() { return false; }
  virtual void restoreuserpalette() {}
  // True once after the screen changed its size (rows() and columns() then
  // give the new size).
  virtual bool takeresize() { return false; }
  // The shape of the terminal's own cursor on the drawn cursor cell: a bar
  // while typing inserts, the terminal's own shape otherwise. A screen that
  // cannot change it, or has no cursor of its own, ignores it.
  virtual void cursorshape(bool /*insert*/) {}
  // Puts the text on the system clipboard, where the screen has a way to; false where
  // it has none (the text then goes nowhere).
  virtual bool setclipboard(std::string_view /*text*/) { return false; }
  // The window's title, where the screen has one; the screen's own comes back when it
  // is closed.
  virtual void settitle(std::string_view /*text*/) {}
};

}  // namespace ostrel
