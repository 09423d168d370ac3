// Drawing one logical screen in normal mode or in input mode, and the label
// lines.
#include <algorithm>
#include <string>

#include "devices/display.h"
#include "devices/keyboardport.h"
#include "devices/screenbuffer.h"
#include "screen/draw.h"
#include "screen/drawgeometry.h"
#include "core/editor.h"

namespace ostrel {

namespace {

constexpr int kInputPriority = 60;
constexpr std::string_view kProductName = "OSTREL";

// Rows outside the screen are ignored, so callers may pass bottom - 1 or commandrow unchecked.
void setrowkind(LogicalScreen& screen, int row, int16_t kind) {
  if (row >= 0 && row < static_cast<int>(screen.rowkind.size())) screen.rowkind[static_cast<std::size_t>(row)] = kind;
}

// Segment 1 is a line's first row and 2 or more a continuation row. A row out of range gives 0, as
// for a row that holds no line.
int16_t segmentat(const LogicalScreen& screen, int row) {
  if (row < 0 || row >= static_cast<int>(screen.rowsegment.size())) return 0;
  return screen.rowsegment[static_cast<std::size_t>(row)];
}

}  // namespace

void drawscreen(LogicalScreen& screen, CursorChoice& cursor) {
  if (screen.file == nullptr || screen.display == nullptr) return;
  FileBlock& file = *screen.file;
  Editor& editor = file.editor;
  setrowkind(screen, screen.commandrow, kRowText);

  if (screen.cursorclaim > cursor.best) {
    // The remembered position belongs to the file, not to this screen, so it may lie outside it;
    // the command line then takes the cursor.
    const ScreenPosition remembered = file.rememberedcursor;
    if (screen.inside(remembered.row, remembered.column)) {
      cursor.claim(screen.cursorclaim, remembered.row, remembered.column);
    } else {
      cursor.claim(screen.cursorclaim, screen.commandrow, screen.commandcolumn);
    }
  }

  // The frame must come first: it clears the whole box and the row records, and would wipe file
  // text already drawn.
  drawframe(screen);
  drawfile(screen, cursor, screen.lastfilerow);

  const int bottom = screen.bottomrow;
  if (file.dspf > 0) {
    setrowkind(screen, bottom - 1, kRowOther);
    // No shift state yields -1 (showlabels uses 0, 2, 4 and 6), so the next showlabels paints the
    // labels that this drawing has erased.
    editor.screen.labelstate = -1;
  } else if (bottom != screen.commandrow && screen.width > static_cast<int>(kProductName.size()) + 1) {
    putstring(*screen.display, bottom, screen.leftcolumn + 1, kProductName, editor.attributes.message);
  }

  // A cursor left of the text on a line's first row goes to the prefix area
  // (or the text when the prefix is not on the left).
  const int row = cursor.row;
  const int column = cursor.column;
  // This waits until drawfile is done, since it needs the final cursor and the row segments. On a
  // continuation row the text begins at the screen's left column, so a cursor there is already in
  // text and stays.
  if (column >= screen.leftcolumn && column <= screen.rightcolumn && screen.infilearea(row) &&
      row != screen.commandrow && column < screen.firsttextcolumn && segmentat(screen, row) < 2) {
    const bool prefixleft = file.prefix && !file.prefixright;
    cursor.column = prefixleft ? screen.prefixfirstcolumn : screen.firsttextcolumn;
  }
}

void drawinput(LogicalScreen& screen, CursorChoice& cursor) {
  if (screen.file == nullptr || screen.display == nullptr) return;
  FileBlock& file = *screen.file;
  Editor& editor = file.editor;
  DisplayRecord& d = *screen.display;
  const int bottom = screen.bottomrow;

  // Input mode shows no labels: the file area reaches the row above the
  // bottom, and a bottom command line moves down to the bottom row.
  screen.lastfilerow = static_cast<int16_t>(bottom - 1);
  screen.cursorbottom = static_cast<int16_t>(bottom - 1);
  // The command row has to move before drawframe, which paints the arrow and any pending command
  // text on it. These layout fields keep their input-mode values after the return.
  if (!editor.settings.cmdlinetop) {
    screen.commandrow = static_cast<int16_t>(bottom);
    screen.cursorbottom = static_cast<int16_t>(bottom);
  }
  setrowkind(screen, screen.commandrow, kRowText);
  drawframe(screen);

  LineRecord* current = screen.shownline();
  // takeinput adds the typed rows at file.currentline, so that must not be the End-of-File line.
  // The file and the view are moved together, as takeinput does for each line it adds.
  if (current == file.endoffile && current->previous != nullptr) {
    current = current->previous;
    file.currentline = current;
    screen.view.currentline = current;
  }
  // Drawing stops at the current row, which leaves the rows below it blank for typing.
  drawfile(screen, cursor, screen.currentrow);

  // With the command line at the top, the bottom row carries the mode instead, over anything
  // drawframe put there. The text starts one column in, hence the cut to width - 1.
  if (editor.settings.cmdlinetop) {
    fillcells(d, bottom, screen.leftcolumn, ' ', editor.attributes.message, screen.width);
    const std::string_view status = file.autoin ? "Autoindent " : "     Input ";
    putstring(d, bottom, screen.leftcolumn + 1,
              status.substr(0, static_cast<std::size_t>(std::max(screen.width - 1, 0))), editor.attributes.message);
  }
  // Scale and tab rows take no input. takeinput skips them by the same test, and the two must
  // agree or marker text would be read as a typed line.
  auto ismarker = [&](int row) { return row == screen.scalerowdrawn || row == screen.tabrowdrawn; };
  for (int row = screen.currentrow + 1; row <= bottom - 1; ++row) {
    if (!ismarker(row)) setrowkind(screen, row, kRowInput);
  }

  int row = screen.currentrow + 1;
  while (row <= bottom - 1 && ismarker(row)) ++row;
  int column = screen.firsttextcolumn;
  if (file.autoin && current != nullptr) {
    const std::string_view text = current->text();
    const std::size_t nonblank = text.find_first_not_of(' ');
    if (nonblank != std::string_view::npos) {
      const TextWindow window = textwindow(screen);
      // With text from screen column 7, file column 1 shown first and four leading blanks, this
      // gives 4 + 1 - 1 + 7 = 11. If the view starts at file column 11 it gives 1, which the clamp
      // raises to 7. A blank current line keeps the first text column.
      column = static_cast<int>(nonblank) + 1 - window.first + screen.firsttextcolumn;
      column = std::clamp(column, static_cast<int>(screen.firsttextcolumn), static_cast<int>(screen.lasttextcolumn));
    }
  }
  // Stored even when the cursor goes elsewhere, because commandxtab uses it to enter the input
  // rows from the command line.
  editor.screen.inputcolumn = static_cast<int16_t>(column);
  if (cursor.best < kInputPriority) {
    // No row is left for typing when the current row and the markers reach the bottom, so the
    // cursor goes to the command line.
    if (row > bottom - 1) {
      cursor.claim(kInputPriority, screen.commandrow, screen.commandcolumn);
    } else {
      cursor.claim(kInputPriority, row, column);
    }
  }
}

void showlabels(Editor& editor) {
  const DisplayRecord* shown = editor.devices.display.get();
  // Returning before labelstate is touched means a change of shift state is still noticed on a
  // later call.
  if (shown == nullptr || editor.screen.powertyping) return;
  int16_t state = 0;
  if (editor.devices.keyboard != nullptr) {
    const ShiftState shift = editor.devices.keyboard->shiftstate();
    state = shift.alt ? 6 : shift.ctrl ? 4 : (shift.leftshift || shift.rightshift) ? 2 : 0;
  }
  if (state == editor.screen.labelstate) return;
  editor.screen.labelstate = state;

  for (auto& screen : editor.screens) {
    if (screen->file == nullptr || screen->display == nullptr) continue;
    const FileBlock& file = *screen->file;
    // In input mode the same two rows belong to typing and to the status or command line.
    if (file.inputmode || file.dspf <= 0) continue;
    DisplayRecord& d = *screen->display;
    const auto colour = static_cast<uint8_t>(file.colours[kPfkeyColour]);
    const auto room = static_cast<std::size_t>(screen->width);
    for (int line = 0; line < 2; ++line) {
      const int row = screen->bottomrow - 1 + line;
      fillcells(d, row, screen->leftcolumn, ' ', colour, screen->width);
      const std::string& text = screen->labellines[static_cast<std::size_t>(state + line)];
      puttext(d, row, screen->leftcolumn, std::string_view(text).substr(0, std::min(room, text.size())));
    }
  }
  showscreen(editor);
}

}  // namespace ostrel
