/*
 * Turns a screen's rectangle, view and file settings into row and column numbers, and folds colour
 * requests into attribute bytes. setupscreen runs setlayout and setcolumns for a new rectangle and
 * then resets the per-row state; the editing loop repeats the two before it draws a screen with a
 * file. Rows are settled in a fixed order, file area, current row, scale, tab line, because each
 * is tested against those before it. colorarea works apart from the layout, on the file's colours
 * or the program-wide attributes.
 */
#include "screen/layout.h"

#include <algorithm>

#include "devices/screenbuffer.h"
#include "screen/cursorrequest.h"
#include "core/editor.h"
#include "store/fileblock.h"

namespace ostrel {

// The result is not checked against the screen, so callers test it with infilearea. FromBottom
// adds its number too, so a row above the bottom needs a negative one. Middle with number -2 on
// rows 0 to 24 gives 0 + 25 / 2 - 2 = 10.
int rowof(int top, int bottom, RowKind kind, int number) {
  switch (kind) {
    case RowKind::Absolute: return number;
    case RowKind::FromTop: return top + number;
    case RowKind::FromBottom: return bottom + number;
    case RowKind::Middle: break;
  }
  return top + (bottom - top + 1) / 2 + number;
}

void setlayout(LogicalScreen& screen) {
  screen.fullredraw = true;
  const int top = screen.toprow;
  const int bottom = screen.bottomrow;
  const FileBlock* file = screen.file;
  const bool labels = file != nullptr && file->dspf > 0;
  // A screen without a file is laid out with the command line at the top, which also keeps the
  // null file from being read.
  const bool cmdlinetop = file == nullptr || file->editor.settings.cmdlinetop;

  // On rows 0 to 24 without labels, a top command line gives command row 1 and file rows 2 to 23,
  // and a bottom one gives file rows 1 to 23 and command row 24. Labels keep the two bottom rows
  // free.
  int lastfile = labels ? bottom - 2 : bottom - 1;
  if (cmdlinetop) {
    screen.commandrow = static_cast<int16_t>(top + 1);
    screen.firstfilerow = static_cast<int16_t>(top + 2);
    screen.cursortop = screen.commandrow;
    screen.cursorbottom = static_cast<int16_t>(lastfile);
  } else {
    screen.commandrow = static_cast<int16_t>(labels ? bottom - 2 : bottom);
    // The command line has moved up to bottom - 2 here, so the file area must end one row earlier
    // or the two would share a row.
    if (labels) lastfile = bottom - 3;
    screen.firstfilerow = static_cast<int16_t>(top + 1);
    screen.cursortop = screen.firstfilerow;
    screen.cursorbottom = screen.commandrow;
  }
  screen.lastfilerow = static_cast<int16_t>(lastfile);

  // infilearea reads firstfilerow and lastfilerow, so both must be stored before this point. A
  // position outside the file area falls back to the middle row.
  int current = rowof(top, bottom, screen.view.curline);
  if (!screen.infilearea(current)) current = top + (bottom - top + 1) / 2;
  // On the smallest screens the middle row can be the command row; the
  // current line must still lie in the file area.
  if (lastfile >= screen.firstfilerow) current = std::clamp(current, static_cast<int>(screen.firstfilerow), lastfile);
  screen.currentrow = static_cast<int16_t>(current);

  int scale = kNoScaleRow;
  if (screen.view.scaleon) {
    scale = rowof(top, bottom, screen.view.scale);
    // The current line keeps its row in a clash: the scale moves to the row above it, and is
    // dropped if that row is outside the file area.
    if (!screen.infilearea(scale) || scale == current) scale = current - 1;
    if (!screen.infilearea(scale)) scale = kNoScaleRow;
  }
  screen.scalerow = static_cast<int16_t>(scale);

  int tab = kNoTabRow;
  if (screen.view.tablineon) {
    tab = rowof(top, bottom, screen.view.tabline);
    // The tab line yields to both the current line and the scale. With current row 12 and scale
    // row 11, a tab line set to 11 moves to 10; if that is taken by the scale or outside the area,
    // none is shown.
    if (!screen.infilearea(tab) || tab == current || tab == scale) {
      tab = current - 2;
      if (!screen.infilearea(tab) || tab == scale) tab = kNoTabRow;
    }
  }
  screen.tabrow = static_cast<int16_t>(tab);
}

// The prefix area takes five columns and one more separates it from the text. On columns 0 to 79 a
// left prefix gives prefix 0 to 4 and text 6 to 79; a right one gives text 0 to 73 and prefix 75
// to 79.
void setcolumns(LogicalScreen& screen) {
  const int left = screen.leftcolumn;
  const int right = screen.rightcolumn;
  const FileBlock* file = screen.file;
  if (file == nullptr || !file->prefix) {
    screen.prefixfirstcolumn = -1;
    screen.prefixlastcolumn = -1;
    screen.firsttextcolumn = static_cast<int16_t>(left);
    screen.lasttextcolumn = static_cast<int16_t>(right);
  } else if (!file->prefixright) {
    screen.prefixfirstcolumn = static_cast<int16_t>(left);
    screen.prefixlastcolumn = static_cast<int16_t>(left + 4);
    screen.firsttextcolumn = static_cast<int16_t>(left + 6);
    screen.lasttextcolumn = static_cast<int16_t>(right);
  } else {
    screen.firsttextcolumn = static_cast<int16_t>(left);
    screen.lasttextcolumn = static_cast<int16_t>(right - 6);
    screen.prefixfirstcolumn = static_cast<int16_t>(right - 4);
    screen.prefixlastcolumn = static_cast<int16_t>(right);
  }
}

void setupscreen(LogicalScreen& screen) {
  screen.width = static_cast<int16_t>(screen.rightcolumn - screen.leftcolumn + 1);
  screen.commandrow = static_cast<int16_t>(screen.toprow + 1);
  screen.commandcolumn = static_cast<int16_t>(screen.leftcolumn + 4);
  screen.setupbottom = screen.bottomrow;
  setlayout(screen);
  setcolumns(screen);

  // The per-row arrays are indexed by physical row, not by row within the screen, so they must
  // reach bottomrow even when the display is absent or has fewer rows.
  int rows = screen.bottomrow + 1;
  if (screen.display != nullptr) rows = std::max(rows, screen.display->rows());
  const auto size = static_cast<std::size_t>(rows);
  screen.rowsegment.assign(size, 0);
  screen.rowkind.assign(size, kRowOther);
  screen.rowchanged.assign(size, 0);
  screen.prefixtexts.assign(size, {' ', ' ', ' ', ' ', ' '});

  screen.commandtext.clear();
  screen.cursorclaim = 1;
  screen.firstlinerow = 0;
  screen.firstline = nullptr;
  screen.lastline = nullptr;
  if (screen.file != nullptr) {
    clearcursorrequest(*screen.file);
    // This must follow setlayout, which may have put the command line at the bottom.
    screen.file->rememberedcursor = {screen.commandrow, screen.commandcolumn};
  }
  screen.labelsstale = true;
}

namespace {

constexpr CommandEntry kScreenAreas[] = {
    {"ARROW", 1, area::kArrow},      {"CMDLINE", 1, area::kCmdline},   {"CURLINE", 1, area::kCurline},
    {"FILEAREA", 1, area::kFilearea}, {"IDLINE", 1, area::kIdline},    {"MSGLINE", 1, area::kMsgline},
    {"PENDING", 1, area::kPending},  {"PREFIX", 2, area::kPrefix},     {"SCALE", 1, area::kScale},
    {"SHADOW", 2, area::kShadow},    {"PFKEY", 2, area::kPfkey},       {"TABLINE", 1, area::kTabline},
    {"TOFEOF", 2, area::kTofeof},    {"STATAREA", 2, area::kStatarea}, {"BACKGRND", 4, area::kBackground},
};

// BLUE and UNDERLIN share code 1, so a request cannot tell them apart.
constexpr CommandEntry kColourNames[] = {
    {"BLACK", 5, 0},  {"BLUE", 3, 1},     {"UNDERLIN", 1, 1},           {"GREEN", 1, 2},
    {"CYAN", 1, 3},   {"RED", 1, 4},      {"MAGENTA", 1, 5},            {"YELLOW", 1, 6},
    {"WHITE", 1, 7},  {"HIGH", 1, colour::kHigh}, {"NOHIGH", 1, colour::kNoHigh},
    {"REVVIDEO", 3, colour::kRevVideo}, {"BLINK", 3, colour::kBlink}, {"NONE", 3, colour::kNone},
};

}  // namespace

std::span<const CommandEntry> screenareas() { return kScreenAreas; }
std::span<const CommandEntry> colournames() { return kColourNames; }

// colorarea handles the program-wide areas itself when this gives -1; a new area stored per file
// needs a case here, or its requests are ignored.
int filecolourindex(int areacode) {
  switch (areacode) {
    case area::kArrow: return kArrowColour;
    case area::kCmdline: return kCmdlineColour;
    case area::kCurline: return kCurlineColour;
    case area::kFilearea: return kFileareaColour;
    case area::kIdline: return kIdlineColour;
    case area::kPending: return kPendingColour;
    case area::kPrefix: return kPrefixColour;
    case area::kScale: return kScaleColour;
    case area::kPfkey: return kPfkeyColour;
    case area::kTabline: return kTablineColour;
    case area::kTofeof: return kTofeofColour;
    default: return -1;
  }
}

// The low three bits of an attribute are the foreground, 8 is high intensity, the next three bits
// the background and 128 blink. The value is rebuilt from the request, so intensity and blink are
// set only when this request names them.
void colorarea(FileBlock& file, int areacode, const ColourRequest& request) {
  Attributes& attributes = file.editor.attributes;
  if (areacode == area::kBackground) {
    // Areas keep their attributes; later files and requests use the new one.
    if (attributes.colour && request.colour >= 0) {
      attributes.background = static_cast<uint8_t>(request.colour << 4);
    }
    return;
  }

  int attribute = 0;
  const int index = filecolourindex(areacode);
  if (index >= 0) {
    attribute = file.colours[static_cast<std::size_t>(index)];
  } else if (areacode == area::kMsgline) {
    attribute = attributes.error;
  } else if (areacode == area::kStatarea) {
    attribute = attributes.message;
  } else {
    return;  // SHADOW and the codes that name no area
  }

  const int background = (attributes.background >> 4) & 7;
  int current = attribute & 7;
  // With background 1, attribute 65 has low bits 1, equal to the background, so the area's own
  // colour is 65 >> 4 = 4. A request without reverse then gives 1 * 16 + 4 = 20, and one with
  // reverse gives 65 again.
  if (current == background) current = (attribute >> 4) & 7;  // the area is in reverse video
  const int chosen = request.colour >= 0 ? request.colour : current;
  attribute = request.reverse == 1 ? chosen * 16 + background : background * 16 + chosen;
  if (request.intensity == colour::kHigh) attribute |= 8;
  if (request.blink == 128) attribute |= 128;

  if (index >= 0) {
    file.colours[static_cast<std::size_t>(index)] = static_cast<int16_t>(attribute);
  } else if (areacode == area::kMsgline) {
    attributes.error = static_cast<uint8_t>(attribute);
  } else {
    attributes.message = static_cast<uint8_t>(attribute);
  }
}

}  // namespace ostrel
