/*
 * Turns one mouse report into changes of the keystroke loop's state, trying the outcomes in a
 * fixed order. A report that is not a click leaves a scroll request in the editor's screen state
 * and ends the loop. A click is tried as a function-key label first, and only then as a new cursor
 * place. A report that fits none of these changes nothing.
 */
#include "screen/mouseclicks.h"

#include <cstddef>
#include <string>

#include "core/editor.h"
#include "devices/keycodes.h"
#include "screen/keyloop.h"
#include "screen/logicalscreen.h"
#include "store/fileblock.h"

namespace ostrel {

namespace {

constexpr int kLabelFieldWidth = 16;  // "Fnn=" and twelve more
constexpr int kLabelFields = 5;
constexpr int kKeys = 40;

bool showslabels(const LogicalScreen& screen) {
  return screen.file != nullptr && !screen.file->inputmode && screen.file->dspf > 0;
}

// A cell the cursor keys can reach and typing or a command reads: the command line, the
// prefix area and the file area of a logical screen.
bool clickable(const Editor& editor, int row, int column) {
  // Stays null unless fieldkind finds a logical screen at the place.
  LogicalScreen* screen = nullptr;
  const int kind = fieldkind(editor, row, column, screen);
  if (screen == nullptr) return false;
  return kind == field::kCommand || kind == field::kPrefix || kind == field::kText || row == screen->commandrow ||
         screen->infilearea(row);
}

}  // namespace

int labelkeyat(const Editor& editor, int row, int column) {
  const LogicalScreen* screen = screenat(editor, row, column);
  if (screen == nullptr || !showslabels(*screen)) return 0;
  // 0 for the row above the screen's bottom row, 1 for the bottom row itself; labelstate is the
  // index of the upper one's text.
  const int line = row - (screen->bottomrow - 1);
  if (line < 0 || line > 1 || editor.screen.labelstate < 0) return 0;
  const int field = (column - screen->leftcolumn) / kLabelFieldWidth;
  if (field >= kLabelFields) return 0;
  const auto index = static_cast<std::size_t>(editor.screen.labelstate + line);
  if (index >= screen->labellines.size()) return 0;
  // The label says which key it is: "F" and its number.
  const std::string& text = screen->labellines[index];
  // A click 37 columns into the screen is in field 2, whose text starts at 32.
  const auto at = static_cast<std::size_t>(field * kLabelFieldWidth);
  if (at + 3 > text.size() || text[at] != 'F') return 0;
  int number = 0;
  // At most two digits are read, and "F3=" stops at the equals sign and gives 3.
  for (std::size_t i = at + 1; i < at + 3 && text[i] >= '0' && text[i] <= '9'; ++i) number = number * 10 + (text[i] - '0');
  return number >= 1 && number <= kKeys ? key::pf(number) : 0;
}

void mouseaction(Editor& editor, KeyLoopState& state, const MouseReport& report) {
  if (report.kind != MouseReport::Kind::Click) {
    LogicalScreen* screen = screenat(editor, report.row, report.column);
    if (screen == nullptr || screen->file == nullptr) return;
    editor.screen.wheelscreen = screen;
    editor.screen.wheellines = report.kind == MouseReport::Kind::WheelDown ? kWheelLines : -kWheelLines;
    state.kind = field::kLeave;
    return;
  }
  // Tested before the cursor is moved, so a click on a label leaves row and column as they were.
  if (const int key = labelkeyat(editor, report.row, report.column); key != 0) {
    state.key = key;
    state.kind = field::kLeave;
    return;
  }
  if (!clickable(editor, report.row, report.column)) return;
  state.row = report.row;
  state.column = report.column;
}

}  // namespace ostrel
