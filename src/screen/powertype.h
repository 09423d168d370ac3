// Power typing: the whole physical screen becomes one blank page on which the
// user types freely; the page's text is cut into lines at word boundaries to
// fit the file's margins (and at the LINEND character) and added after the
// current line, page after page, until a page is left empty.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/commandfn.h"
#include "screen/alteration.h"

namespace ostrel {

struct Editor;
struct FileBlock;
struct LogicalScreen;

inline constexpr int kPowerFirstRow = 2;  // rows 0 and 1 show the file and its current line
inline constexpr int kPowerFailed = 20;   // what power typing tells the main loop when a line could not be added

// One page: which rows can be typed on and which were, the cursor, and the
// furthest row and column the cursor reached (an insertion shifts text at
// most two cells beyond that). The page's rows as typed are kept in `text`,
// taken before every wait for a key, so that a change of the terminal's size
// (which clears the screen) loses nothing typed.
struct PowerPage {
  int columns = 0;
  int lastrow = kPowerFirstRow;           // the last typable row
  std::vector<uint8_t> typable;           // per physical row
  std::vector<uint8_t> rowchanged;        // per physical row
  std::vector<std::string> text;          // per physical row, the whole width
  int row = kPowerFirstRow;
  int column = 0;
  int extentrow = kPowerFirstRow;
  int extentcolumn = 0;
};

// How a page ended: by a key that acts as Enter, by Clear (nothing is taken),
// or by a change of the terminal's size (the screens were made anew).
enum class PageEnd : uint8_t { Enter, Clear, Resized };

// Runs power typing for the screen's file until a page is left empty, Clear
// is pressed or a line cannot be added; the file's power-typing flag is
// cleared. 0, or kPowerFailed when adding a line failed. Each alteration of
// the file goes to `alteration`, as for the typed rows of a turn.
int powertype(LogicalScreen& screen, AlterationFn* alteration = &countonly);

// The pieces: the blank page with the file's name and current line on top and
// the queued messages at the bottom; the keys of the page; the page's text cut
// into lines and added after the current line (0, or 104 with "Unable to add
// record to file"). The screen gives takepower its margins (none: 511 columns).
void drawpower(LogicalScreen& screen, PowerPage& page);
PageEnd powerkeys(Editor& editor, const FileBlock& file, PowerPage& page);
int takepower(FileBlock& file, LogicalScreen* screen, PowerPage& page, Message& message,
              AlterationFn* alteration = &countonly);

// POWERINP: asks for power typing at the next turn, leaving input mode.
CommandFn powerinpcommand;

}  // namespace ostrel
