// The list of logical screens (Editor::screens): making and releasing
// screens, the one screen of start-up, SET SCREEN's divisions of the physical
// screen, and dividing it again when the terminal changes size.
#pragma once

#include <memory>
#include <string_view>

#include "core/commandfn.h"

namespace ostrel {

struct Editor;
struct FileBlock;
struct LogicalScreen;

// The smallest logical screen, and so the smallest usable terminal.
inline constexpr int kMinScreenRows = 5;
inline constexpr int kMinScreenColumns = 20;

// A new screen over the rectangle showing the file (which may be none), set
// up with the file's view and the cursor on its command line; none when
// memory is exhausted.
std::unique_ptr<LogicalScreen> makescreen(Editor& editor, FileBlock* file, int top, int bottom, int left,
                                          int right);

// Makes one screen over the whole display for the file, as the whole list.
// 0, or 13 with the error "No memory for logical screen." posted.
int firstscreen(Editor& editor, FileBlock& file);

// Removes the file from the ring (unlinkfile) and lays out again the screens
// that were given other files in its place. Gives the file that becomes
// current, or nullptr when the ring is now empty.
FileBlock* removefile(Editor& editor, FileBlock* file);

// Releases every screen. A file keeps the view of the first of its screens
// in list order.
void freescreens(Editor& editor);

// SET SCREEN n [HORIZONTAL|VERTICAL], SIZE r1 ..., WIDTH c1 ..., DEFINE
// lines columns row column ...: the text upper-cased, the position behind
// the option word.
CommandFn setscreen;

// The terminal now has rows x columns: the display is resized and divided
// again by the last SCREEN operand when it still fits, else into one screen.
// Below 5 rows or 20 columns no screen exists and resizenotice is shown in
// their place until the terminal grows again.
void resizescreens(Editor& editor, int rows, int columns, FileBlock* current);

// The same after the display has followed the terminal: one screen, when
// that is all that fits, shows the main loop's current file (resizefile).
void resizescreens(Editor& editor);

// Draws the notice of a terminal too small for the editing screen.
void drawresizenotice(Editor& editor);

// Lets the keyboard wait of the editing loop draw the label lines (rebuilding
// stale ones) and a resize divide the screen again. The session's wiring
// calls it once; tests of the screens call it for themselves.
void installscreenhooks(Editor& editor);

}  // namespace ostrel
