// The file area of a logical screen: the lines around the current line, their
// prefix areas, and the scale and tab lines.
#include <algorithm>
#include <cstdio>
#include <string>

#include "devices/screenbuffer.h"
#include "screen/cursorrequest.h"
#include "screen/draw.h"
#include "screen/drawgeometry.h"
#include "core/editor.h"
#include "store/linenumbers.h"
#include "store/prefixstore.h"

namespace ostrel {

namespace {

constexpr std::string_view kTopText = "* * * Top of File * * *";
constexpr std::string_view kEndText = "* * * End of File * * *";
constexpr std::size_t kPrefixWidth = 5;

// Drawing one screen's file area: the walk up from the current line, then the
// drawing down to the last row.
class FileAreaDrawer {
 public:
  FileAreaDrawer(LogicalScreen& screen, CursorChoice& cursor, int lastrow)
      : screen_(screen),
        file_(*screen.file),
        d_(*screen.display),
        cursor_(cursor),
        lastrow_(lastrow),
        window_(textwindow(screen)) {}

  void run() {
    screen_.scalerowdrawn = screen_.scalerow;
    screen_.tabrowdrawn = screen_.tabrow;
    LineRecord* current = screen_.shownline();
    if (current == nullptr) return;
    placeupward(current);
    drawdownward();
    drawtabline(screen_);
    drawscale(screen_);
  }

 private:
  bool ismarker(int row) const { return row == screen_.scalerowdrawn || row == screen_.tabrowdrawn; }
  uint8_t colour(int area) const { return static_cast<uint8_t>(file_.colours[static_cast<std::size_t>(area)]); }

  // Lines above the current line take the rows above it, nearest first; the
  // scale and tab lines step out of the way of a line that would cover them.
  void placeupward(LineRecord* current) {
    screen_.firstline = current;
    screen_.firstlinerow = screen_.currentrow;
    int row = screen_.currentrow - 1;
    for (LineRecord* line = current->previous; line != nullptr && row >= screen_.firstfilerow;) {
      if (ismarker(row)) {
        --row;
        continue;
      }
      const int needed = issentinel(file_, line) ? 1 : window_.rowsfor(line->text());
      const int16_t scalebefore = screen_.scalerowdrawn;
      const int16_t tabbefore = screen_.tabrowdrawn;
      int lowest = row;
      auto stepaside = [&](int16_t& marker) {
        if (marker >= lowest - needed + 1 && marker <= lowest) {
          marker = static_cast<int16_t>(lowest);
          --lowest;
        }
      };
      if (screen_.scalerowdrawn > screen_.tabrowdrawn) {
        stepaside(screen_.scalerowdrawn);
        stepaside(screen_.tabrowdrawn);
      } else {
        stepaside(screen_.tabrowdrawn);
        stepaside(screen_.scalerowdrawn);
      }
      const int highest = lowest - needed + 1;
      if (highest < screen_.firstfilerow) {
        // A line that does not fit whole is not shown, and nothing moves for it.
        screen_.scalerowdrawn = scalebefore;
        screen_.tabrowdrawn = tabbefore;
        break;
      }
      screen_.firstline = line;
      screen_.firstlinerow = static_cast<int16_t>(highest);
      row = highest - 1;
      line = line->previous;
    }
  }

  void drawdownward() {
    int row = screen_.firstlinerow;
    LineRecord* line = screen_.firstline;
    while (line != nullptr && row <= lastrow_) {
      if (ismarker(row)) {
        ++row;
        continue;
      }
      screen_.lastline = line;
      screen_.lastlinerow = static_cast<int16_t>(row);
      row = drawline(row, line) + 1;
      line = line->next;
    }
  }

  // A continuation row landing on the scale or tab line pushes it down; if
  // the two then meet, the one laid out lower goes one further.
  void pushmarkers(int row) {
    auto push = [&](int16_t& moved, int16_t& other, int movedlayout, int otherlayout) {
      if (moved != row) return;
      moved = static_cast<int16_t>(row + 1);
      if (moved == other) {
        if (otherlayout > movedlayout) {
          ++other;
        } else {
          ++moved;
        }
      }
    };
    push(screen_.scalerowdrawn, screen_.tabrowdrawn, screen_.scalerow, screen_.tabrow);
    push(screen_.tabrowdrawn, screen_.scalerowdrawn, screen_.tabrow, screen_.scalerow);
  }

  void setrow(int row, int16_t segment, int16_t kind) {
    const auto r = static_cast<std::size_t>(row);
    if (r >= screen_.rowsegment.size()) return;
    screen_.rowsegment[r] = segment;
    screen_.rowkind[r] = kind;
  }

  // Columns of a line's text: a byte file's in its code page.
  void puttextcolumns(int row, int column, std::string_view text, int first, int count) {
    if (!isutf8(window_.encoding) && window_.codepage != CodePage::Cp437) {
      putcodepage(d_, row, column, text, first, count, window_.codepage);
    } else {
      putcolumns(d_, row, column, text, first, count, window_.encoding);
    }
  }

  // Draws the line from the row; gives the last row it took.
  int drawline(int row, LineRecord* line) {
    const int first = row;
    if (file_.prefix) drawprefix(screen_, row, line);
    const int textcolumn = screen_.firsttextcolumn;
    int needed = 1;
    if (issentinel(file_, line)) {
      setrow(row, 1, kRowSentinel);
      const std::string_view text = line == file_.topoffile ? kTopText : kEndText;
      fillattrs(d_, row, textcolumn, colour(kTofeofColour), window_.width);
      puttext(d_, row, textcolumn, text.substr(0, static_cast<std::size_t>(std::max(window_.width, 0))));
    } else {
      setrow(row, 1, kRowText);
      // Columns of the text: bytes in a byte file, what the terminal shows in
      // a UTF-8 file (a wide character that a row's edge cuts is a Cut cell on
      // each side).
      const std::string_view text = line->text();
      const Encoding encoding = window_.encoding;
      const int width = textwidth(text, encoding);
      const int end = std::min(width, window_.last);
      needed = window_.rowsfor(text);
      if (width >= window_.first) {
        int position = window_.first - 1;
        const int shown = end - window_.first + 1;
        const int onfirst = std::min(shown, window_.width);
        if (onfirst > 0) puttextcolumns(row, textcolumn, text, position, onfirst);
        position += std::max(onfirst, 0);
        int16_t segment = 1;
        while (position < end && row + 1 <= lastrow_) {
          ++row;
          pushmarkers(row);
          setrow(row, ++segment, kRowText);
          const int count = std::min(window_.continuation, end - position);
          puttextcolumns(row, screen_.leftcolumn, text, position, count);
          position += count;
        }
      }
    }
    if (line == screen_.shownline()) {
      for (int r = first; r <= row; ++r) fillattrs(d_, r, screen_.leftcolumn, colour(kCurlineColour), screen_.width);
    }
    if (line == cursorrequestline(file_)) claimcursor(first, needed, line);
    return row;
  }

  void claimcursor(int first, int needed, const LineRecord* line) {
    const int priority = file_.cursorrequestpriority;
    if (priority <= screen_.cursorclaim || priority <= cursor_.best) return;
    const bool prefixleft = file_.prefix && !file_.prefixright;
    int row = first;
    int column = prefixleft ? screen_.prefixfirstcolumn : screen_.firsttextcolumn;
    const int requested = file_.cursorrequestcolumn;
    if (!issentinel(file_, line) && requested > 0) {
      if (requested < window_.first) {
        column = screen_.firsttextcolumn;
      } else {
        int offset = std::min(requested, window_.last) - window_.first;
        if (offset < window_.width) {
          column = screen_.firsttextcolumn + offset;
        } else {
          offset -= window_.width;
          int extra = offset / window_.continuation + 1;
          column = screen_.leftcolumn + offset % window_.continuation;
          if (extra > needed - 1) {
            // Beyond the end of a short line: the last column of its last row,
            // not a row of the next line.
            extra = needed - 1;
            column = extra == 0 ? screen_.lasttextcolumn : screen_.rightcolumn;
          }
          row = first + extra;
        }
      }
    }
    if (row > lastrow_) {
      row = screen_.commandrow;
      column = screen_.commandcolumn;
    }
    cursor_.claim(priority, row, column);
  }

  LogicalScreen& screen_;
  FileBlock& file_;
  DisplayRecord& d_;
  CursorChoice& cursor_;
  const int lastrow_;
  const TextWindow window_;
};

}  // namespace

void drawfile(LogicalScreen& screen, CursorChoice& cursor, int lastrow) {
  if (screen.file == nullptr || screen.display == nullptr) return;
  FileAreaDrawer(screen, cursor, lastrow).run();
}

namespace {

std::string trimmedname(const std::string& name) {
  const auto end = name.find_last_not_of(' ');
  return end == std::string::npos ? std::string() : name.substr(0, end + 1);
}

// The part of the file's saved pending prefix command that belongs on the
// line, if no prefix field of this drawing shows it yet: its name with the
// count above 1, a block's other end, or the destination letter. The part is
// then marked shown, so that the next reading of the fields takes it from
// the field rather than from the saved command.
bool pendingmark(FileBlock& file, const LineRecord* line, std::string& text) {
  struct Part {
    int slot;
    int16_t shown;
  };
  static constexpr Part kParts[] = {
      {kPendingFirstSlot, kShownFirst}, {kPendingSecondSlot, kShownSecond}, {kPendingDestinationSlot, kShownDestination}};
  for (const Part& part : kParts) {
    if (file.marks[static_cast<std::size_t>(part.slot)] != line || (file.prefixpending & part.shown) != 0) continue;
    if (part.slot == kPendingFirstSlot) {
      text = trimmedname(file.prefixtexts[0]);
      if (!text.empty() && file.pendingcount > 1) text += std::to_string(file.pendingcount);
    } else if (part.slot == kPendingSecondSlot) {
      text = trimmedname(file.prefixtexts[1]);
    } else {
      text = file.pendingcharacter == ' ' ? std::string() : std::string(1, file.pendingcharacter);
    }
    if (text.empty()) continue;
    file.prefixpending = static_cast<int16_t>(file.prefixpending | part.shown);
    return true;
  }
  return false;
}

}  // namespace

void drawprefix(LogicalScreen& screen, int row, const LineRecord* line) {
  FileBlock& file = *screen.file;
  std::string mark;
  if (pendingmark(file, line, mark)) {
    // The whole field shows the pending text, so that what is seen is what
    // the next turn reads back (and what the user may type over).
    mark.resize(kPrefixWidth, ' ');
    putstring(*screen.display, row, screen.prefixfirstcolumn, mark,
              static_cast<uint8_t>(file.colours[kPendingColour]));
    if (row >= 0 && row < static_cast<int>(screen.prefixtexts.size())) {
      std::copy(mark.begin(), mark.end(), screen.prefixtexts[static_cast<std::size_t>(row)].begin());
    }
    return;
  }
  char text[8] = "=====";
  if (file.number) {
    // Only the last five digits of a longer number.
    std::snprintf(text, sizeof text, "%05ld", static_cast<long>(linenumber(file, line) % 100000));
  }
  putstring(*screen.display, row, screen.prefixfirstcolumn, std::string_view(text, kPrefixWidth),
            static_cast<uint8_t>(file.colours[kPrefixColour]));
}

void drawscale(LogicalScreen& screen) {
  const int row = screen.scalerowdrawn;
  if (!screen.infilearea(row)) return;
  const FileBlock& file = *screen.file;
  DisplayRecord& d = *screen.display;
  const TextWindow window = textwindow(screen);
  const int firstcolumn = screen.firsttextcolumn;
  const int lastcolumn = screen.lasttextcolumn;
  fillcells(d, row, firstcolumn, '.', static_cast<uint8_t>(file.colours[kScaleColour]), window.width);
  auto columnof = [&](int filecolumn) { return filecolumn - window.first + firstcolumn; };

  for (int v = (window.first + 4) / 5 * 5; columnof(v) <= lastcolumn; v += 5) {
    const int column = columnof(v);
    if (column < firstcolumn) continue;
    if (v % 10 != 0) {
      setchar(d, row, column, '+');
    } else if (v < 100) {
      setchar(d, row, column, static_cast<uint8_t>('0' + v / 10));
    } else {
      const std::string digits = std::to_string(v);
      // Right-aligned on the column; the leading digits only where they stay
      // right of the first text column.
      for (std::size_t i = 0; i < digits.size(); ++i) {
        const int at = column - static_cast<int>(i);
        if (i > 0 && at <= firstcolumn) break;
        setchar(d, row, at, static_cast<uint8_t>(digits[digits.size() - 1 - i]));
      }
    }
  }
  auto marker = [&](int filecolumn, char mark) {
    const int column = columnof(filecolumn);
    if (column >= firstcolumn && column <= lastcolumn) setchar(d, row, column, static_cast<uint8_t>(mark));
  };
  marker(file.zoneleft, '<');
  marker(file.zoneright, '>');
  marker(file.trunc, 'T');
  marker(file.columnpointer, '|');
}

void drawtabline(LogicalScreen& screen) {
  const int row = screen.tabrowdrawn;
  if (!screen.infilearea(row)) return;
  const FileBlock& file = *screen.file;
  DisplayRecord& d = *screen.display;
  const TextWindow window = textwindow(screen);
  fillcells(d, row, screen.firsttextcolumn, '-', static_cast<uint8_t>(file.colours[kTablineColour]), window.width);
  for (int i = 0; i < file.tabcount && i < kMaxTabs; ++i) {
    const int column = file.tabstops[static_cast<std::size_t>(i)] - window.first + screen.firsttextcolumn;
    if (column >= screen.firsttextcolumn && column <= screen.lasttextcolumn) setchar(d, row, column, 'T');
  }
}

}  // namespace ostrel
