// Drawing logical screens into the screen buffer, and taking back what the
// user typed over them. Nothing here shows the buffer except showlabels: the
// main loop shows it once after every screen is drawn.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/boundedtext.h"
#include "core/textcolumns.h"
#include "screen/alteration.h"

namespace ostrel {

struct Editor;
struct FileBlock;
struct LineRecord;
struct LogicalScreen;

// Where the cursor goes after a drawing pass: the claim with the highest
// priority wins, across all screens drawn in the pass.
struct CursorChoice {
  int16_t best = 0;
  int16_t row = 0;
  int16_t column = 0;
  void claim(int priority, int r, int c) {
    best = static_cast<int16_t>(priority);
    row = static_cast<int16_t>(r);
    column = static_cast<int16_t>(c);
  }
};

// The pieces. drawframe: the id line, the command line with its arrow and
// pending text, the status area; drawfile: the lines from the first file row
// down to lastrow with the scale and tab lines; drawprefix: one line's prefix
// area; drawscale, drawtabline: those lines where the layout put them.
void drawframe(LogicalScreen& screen);
void drawfile(LogicalScreen& screen, CursorChoice& cursor, int lastrow);
void drawprefix(LogicalScreen& screen, int row, const LineRecord* line);
void drawscale(LogicalScreen& screen);
void drawtabline(LogicalScreen& screen);

// A file name as the id line shows it: a name longer than 26 characters as
// "..." and its last 23 (columns, when the name is UTF-8 text).
std::string shownname(std::string_view name, Encoding encoding = Encoding::Bytes);

// One screen in normal mode and in input mode.
void drawscreen(LogicalScreen& screen, CursorChoice& cursor);
void drawinput(LogicalScreen& screen, CursorChoice& cursor);

// Puts the label lines of the held shift state on the two bottom rows of
// every screen that shows them, and shows the buffer; nothing when the same
// state is shown already. The lines are drawn as the screens hold them: the
// caller rebuilds stale ones first.
void showlabels(Editor& editor);

// Takes the rows typed over back into the screen's file (normal mode), and
// the rows typed below the current line as new lines (input mode). The line
// store's return code and message on failure; 104 with "Unable to add record
// to file" when input lines cannot be added. Cut lines are reported as an
// information message. Each alteration of the file's lines is handed to
// `alteration` (screen/alteration.h).
int takeback(LogicalScreen& screen, int cursorrow, int cursorcolumn, Message& message,
             AlterationFn* alteration = &countonly);
int takeinput(LogicalScreen& screen, int cursorrow, int cursorcolumn, Message& message,
              AlterationFn* alteration = &countonly);

}  // namespace ostrel
