// The real display and keyboard: a terminal driven through ncursesw. It keeps
// a copy of what it last showed and hands only changed cells to ncurses.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "devices/displayport.h"
#include "devices/keyboardport.h"

namespace ostrel::terminal {

class Terminal : public DisplayPort, public KeyboardPort {
 public:
  Terminal();
  ~Terminal() override;
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  // False when standard input or output is no terminal, or ncurses cannot
  // start for this TERM.
  bool open() override;
  std::string openproblem() const override { return openproblem_; }
  void close() override;
  int rows() const override;
  int columns() const override;
  bool colour() const override;
  void show(const std::vector<Cell>& cells, int rows, int columns) override;
  void showdisplay(const DisplayRecord& display) override;
  void setpalette(const std::array<uint8_t, 16>& registers) override;
  void givescreen() override;
  void takescreen() override;
  void writeconsole(std::string_view text) override;
  std::optional<std::string> readconsole(std::size_t limit) override;
  void interruptkey(bool on) override;
  void beep() override;
  bool saveuserpalette() override;
  void restoreuserpalette() override;
  bool takeresize() override;
  void cursorshape(bool insert) override { insertcursor_ = insert; }
  bool setclipboard(std::string_view text) override;
  void settitle(std::string_view text) override;

  std::optional<KeyStroke> poll(int timeoutms) override;
  ShiftState shiftstate() const override { return {}; }
  std::optional<std::string> takepaste() override;
  std::optional<MouseReport> takemouse() override { return std::exchange(mouse_, std::nullopt); }
  void reportmouse(bool on) override;

  // Gives the terminal back at once, whatever state it is in: the fatal path.
  void emergencyrestore();

 private:
  struct Curses;
  std::optional<KeyStroke> pollcurses(int timeoutms);
  std::optional<KeyStroke> pollline(int timeoutms);
  std::optional<KeyStroke> readpaste();
  void bracketedpaste(bool on);
  void forgetshown();
  void drawcells(const std::vector<Cell>& cells, int rows, int columns, const std::vector<std::string>& clusters,
                 int cursorrow, int cursorcolumn);
  void placerealcursor(int row, int column);
  void showshape(bool bar);
  void givemodes();
  void poptitle();
  void applymouse(bool on);
  std::optional<KeyStroke> mousestroke(std::u32string& after);
  void applyinterruptkey();

  std::unique_ptr<Curses> curses_;
  std::string openproblem_;  // why the last open failed
  bool given_ = false;      // the user owns the screen
  bool implicit_ = false;   // given by console output rather than by the editor
  bool resized_ = false;
  bool interruptkey_ = false;
  bool insertcursor_ = false;
  bool mousewanted_ = false;  // SET MOUSE: reported while the editor owns the screen
  std::optional<MouseReport> mouse_;  // the last mouse report read  // the real cursor is asked to be a bar  // Ctrl+C raises the interrupt signal (a macro runs)
  std::vector<Cell> shown_;  // the drawn form of each shown cell
  std::optional<std::string> paste_{std::string()};  // the last paste read; none when it could not be held
  int shownrows_ = 0;
  int showncolumns_ = 0;
};

}  // namespace ostrel::terminal
