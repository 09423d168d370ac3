/*
 * Shows a long answer page by page, or as console lines in console mode or without a display. A
 * listing calls listbegin, then listline for each line, then listend; messages.listrow, the next
 * free row, carries the position between the calls. The last display row is kept for the pause
 * prompt.
 */
#include "screen/listdisplay.h"

#include <algorithm>
#include <string>

#include "devices/display.h"
#include "devices/keyboard.h"
#include "devices/messagedevices.h"
#include "devices/messages.h"
#include "core/editor.h"
#include "devices/screenbuffer.h"

namespace ostrel {

namespace {

constexpr int kPieceWidth = 80;
constexpr int kPromptColumn = 7;

// Pieces narrower than 80 characters on a screen too narrow for them, so
// nothing is clipped away.
int piecewidth(const DisplayRecord& display) {
  // Text starts at column 1, which costs one column: 50 columns give pieces of 49. The lower bound
  // of 1 keeps listline from dividing by zero.
  return std::max(1, std::min(kPieceWidth, display.columns - 1));
}

void pauseforpage(Editor& editor, DisplayRecord& display) {
  putstring(display, display.lastrow, kPromptColumn, editor.settings.pauseprompt,
            editor.attributes.message);
  showscreen(editor);
  keywait(editor);
}

}  // namespace

void listbegin(Editor& editor) {
  if (editor.settings.consolemode) return;
  if (DisplayRecord* display = editor.devices.display.get()) {
    clearscreen(*display, editor.attributes.listscreen);
  }
  editor.messages.listrow = 0;
}

void listline(Editor& editor, std::string_view text) {
  DisplayRecord* display = editor.devices.display.get();
  if (editor.settings.consolemode || display == nullptr) {
    takeconsole(editor);
    consolewrite(editor, std::string(text) + "\n");
    consoleline(editor);
    return;
  }
  const int width = piecewidth(*display);
  // An empty line still takes a row; a line longer than a page is cut to the
  // rows above the prompt row.
  const int pagerows = std::max<int>(display->lastrow, 1);
  // Rounds up: 170 characters at width 80 need (170 + 79) / 80 = 3 rows.
  int rows = std::max<int>(1, (static_cast<int>(text.size()) + width - 1) / width);
  rows = std::min(rows, pagerows);
  MessageState& state = editor.messages;
  // The pieces of one line stay on one page. With lastrow 24, three rows still fit from row 21 (21
  // to 23); from row 22 the page is paused and cleared first.
  if (display->lastrow - rows < state.listrow) {
    pauseforpage(editor, *display);
    listbegin(editor);
  }
  for (int piece = 0; piece < rows; ++piece) {
    const std::size_t first = static_cast<std::size_t>(piece) * static_cast<std::size_t>(width);
    putstring(*display, state.listrow, 1, text.substr(std::min(first, text.size()), width),
              editor.attributes.message);
    ++state.listrow;
  }
}

void listend(Editor& editor) {
  DisplayRecord* display = editor.devices.display.get();
  if (editor.settings.consolemode || display == nullptr) return;
  // A listrow above 0 means the page holds lines the user has not yet been given a pause to read.
  if (editor.messages.listrow > 0) pauseforpage(editor, *display);
}

}  // namespace ostrel
