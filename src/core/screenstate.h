// Program-wide state of this subsystem, held by the Editor: the physical
// screen's division into logical screens and what the drawing keeps between
// passes. The list of logical screens itself is Editor::screens.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ostrel {

struct FileBlock;
struct LogicalScreen;

struct ScreenState {
  // The division in effect: the operand of the last successful SET SCREEN,
  // "1" for the one screen of start-up or of a fall-back.
  std::string screentext = "1";
  // The division the user asked for last; a resize divides the screen by it
  // again whenever it fits, so a terminal that shrank and grew back gets it.
  std::string divisiontext = "1";
  // Set when the screen list was rebuilt; the main loop abandons the rest of
  // its turn when it finds it set, and clears it.
  bool screenschanged = false;
  // Set while some screen is in input mode; cleared when typed input rows
  // became lines.
  bool inputactive = false;
  // Set while a power-typing page takes the whole screen: no label lines
  // are drawn over it.
  bool powertyping = false;
  // Typing inserts rather than replaces; switched off at every turn.
  bool insertmode = false;
  // The logical screen under the mouse wheel that ended the keystroke loop, and the lines
  // the turn scrolls it (down when positive).
  LogicalScreen* wheelscreen = nullptr;
  int wheellines = 0;
  // A paste into file text that ended the keystroke loop, for the turn to insert.
  std::string paste;
  // The text column at which input typing starts, kept by the input drawing.
  int16_t inputcolumn = 0;
  // The shift state whose label lines are on the screen; -1 makes the next
  // showing draw them.
  int16_t labelstate = -1;
  // The terminal is smaller than the smallest logical screen: no screens
  // exist and a one-line notice is shown until it grows again.
  bool toosmall = false;
  // The file a resize shows when only one screen fits: the main loop's
  // current file at the start of its turn, or while the terminal is too
  // small the one that was current when it became so.
  FileBlock* resizefile = nullptr;
  // While the terminal is too small: the files its logical screens showed,
  // in list order, for when it grows again.
  std::vector<FileBlock*> resizefiles;
};

}  // namespace ostrel
