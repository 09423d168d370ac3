#include "screen/screenlist.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "core/abbrev.h"
#include "core/words.h"
#include "devices/displayport.h"
#include "devices/screenbuffer.h"
#include "screen/cursorrequest.h"
#include "screen/draw.h"
#include "screen/functionkeys.h"
#include "screen/layout.h"
#include "screen/logicalscreen.h"
#include "devices/messages.h"
#include "core/editor.h"
#include "store/filering.h"
#include "core/trymake.h"

namespace ostrel {

namespace {

constexpr int kNoMemoryForScreen = 13;
constexpr int kScreenClaim = 20;

constexpr std::string_view kMissing = "Missing operand.";
constexpr std::string_view kInvalidNumber = "Invalid number: ";
constexpr std::string_view kInvalidOperand = "Invalid operand: ";
constexpr std::string_view kTooSmall = "Each logical screen must contain at least 5 lines and 20 columns.";
constexpr std::string_view kExceed = "Logical screens exceed physical screen size.";
constexpr std::string_view kOutside = "Logical screen dimension is outside physical screen";
constexpr std::string_view kOverlap = "Logical screens overlap.";
constexpr std::string_view kOutOfMemory = "Out of memory for logical screens.";

// All four edges are inclusive and count from 0, so a screen of 10 lines at the top of the display
// has top 0 and bottom 9.
struct Rectangle {
  int top = 0;
  int bottom = 0;
  int left = 0;
  int right = 0;
  bool contains(int row, int column) const {
    return row >= top && row <= bottom && column >= left && column <= right;
  }
};

// A number as "%d" reads it: an optional sign and at least one digit, up to
// the first other character. Values far beyond any screen are held at a
// bound, so that no sum of them overflows.
bool scannumber(std::string_view word, int& value) {
  constexpr long kBound = 1000000;
  std::size_t i = 0;
  bool negative = false;
  if (i < word.size() && (word[i] == '+' || word[i] == '-')) negative = word[i++] == '-';
  if (i >= word.size() || !isdigit(word[i])) return false;
  long number = 0;
  // The bound is applied at every digit, so the product stays near ten million however long the
  // word is. Reading stops at the first other character: "12x" gives 12.
  for (; i < word.size() && isdigit(word[i]); ++i) number = std::min(number * 10 + (word[i] - '0'), kBound);
  value = static_cast<int>(negative ? -number : number);
  return true;
}

std::string trimmed(std::string_view text) {
  std::string result(text);
  rtrim(result);
  ltrim(result);
  return result;
}

// Reads the operands of one SET SCREEN into rectangles and the SCREEN text.
class DivisionReader {
 public:
  DivisionReader(std::string_view text, int& position, int rows, int columns, Message& message)
      : text_(text), position_(position), rows_(rows), columns_(columns), message_(message) {}

  // Leaves the rectangles and the text to remember, or a message and a nonzero code. The keyword
  // is written out in full in the remembered text, so "S 10 15" is kept as "SIZE 10 15". A zero
  // result means there is at least one rectangle, which divide() relies on.
  int read() {
    skipblanks(text_, position_);
    const int start = position_;
    const std::string word = nextword(text_, position_);
    if (word.empty()) return fail(kMissing);
    if (isdigit(word[0])) return count(word, start);
    // Copied before the list is read, because reading it moves the position to the end of the
    // operands.
    const std::string rest(text_.substr(static_cast<std::size_t>(position_)));
    int rc = 0;
    if (abbrev(word, "SIZE", 1)) {
      rc = sizes();
      screentext = "SIZE" + rest;
    } else if (abbrev(word, "WIDTH", 1)) {
      rc = widths();
      screentext = "WIDTH" + rest;
    } else if (abbrev(word, "DEFINE", 1)) {
      rc = defines();
      screentext = "DEFINE" + rest;
    } else {
      return fail(kInvalidOperand, word);
    }
    rtrim(screentext);
    return rc;
  }

  std::vector<Rectangle> rectangles;
  std::string screentext;

 private:
  int fail(std::string_view text, std::string_view operand = {}, int rc = 5) {
    message_ = text;
    message_ += operand;
    return rc;
  }

  // The next number of a list: 1 when the text is exhausted, 5 on a word
  // that is not a number.
  int nextnumber(int& value, std::string& word) {
    skipblanks(text_, position_);
    if (position_ >= static_cast<int>(text_.size())) return 1;
    word = nextword(text_, position_);
    if (!scannumber(word, value)) return fail(kInvalidNumber, word);
    return 0;
  }

  // Splits the display into `n` equal screens, one above the other unless VERTICAL is given.
  // `start` is where the number began, so that the remembered text includes it.
  int count(const std::string& word, int start) {
    int n = 0;
    if (!scannumber(word, n) || n <= 0) return fail(kInvalidNumber, word);
    std::string direction = nextword(text_, position_);
    if (direction.empty()) direction = "HORIZONTAL";
    const bool vertical = abbrev(direction, "VERTICAL", 1);
    if (!vertical && !abbrev(direction, "HORIZONTAL", 1)) return fail(kInvalidOperand, direction);
    if (!vertical) {
      const int height = rows_ / n;
      if (height < 5) return fail(kTooSmall, {}, 4);
      for (int k = 0, top = 0; k < n; ++k) {
        // The first screens take one row more each until the remainder is used up. With 25 rows
        // and n = 3 the height is 8 and the remainder 1, which gives rows 0-8, 9-16 and 17-24. The
        // vertical split shares out its columns in the same way.
        const int size = height + (k < rows_ % n ? 1 : 0);
        rectangles.push_back({top, top + size - 1, 0, columns_ - 1});
        top += size;
      }
    } else {
      const int width = columns_ / n;
      if (width < 20) return fail(kTooSmall);
      for (int k = 0, left = 0; k < n; ++k) {
        const int size = width + (k < columns_ % n ? 1 : 0);
        rectangles.push_back({0, rows_ - 1, left, left + size - 1});
        left += size;
      }
    }
    screentext = trimmed(text_.substr(static_cast<std::size_t>(start)));
    return 0;
  }

  // SIZE stacks screens of the given heights from row 0; WIDTH sets screens
  // of the given widths side by side from column 0.
  int sizes() { return stacked(5, rows_, false); }
  int widths() { return stacked(20, columns_, true); }

  // Reads sizes until the text ends and places each screen directly after the one before. Other
  // than the minimum size, the only limit is that a screen must end inside `room`: with 25 rows
  // "10 15" fits exactly, "10 16" is refused, and "10" alone leaves rows 10 to 24 without a
  // screen.
  int stacked(int smallest, int room, bool sidebyside) {
    int start = 0;
    for (;;) {
      int size = 0;
      std::string word;
      const int rc = nextnumber(size, word);
      if (rc == 1) break;
      if (rc != 0) return rc;
      if (size < smallest) return fail(kTooSmall);
      if (start + size - 1 > room - 1) return fail(kExceed);
      if (sidebyside) {
        rectangles.push_back({0, rows_ - 1, start, start + size - 1});
      } else {
        rectangles.push_back({start, start + size - 1, 0, columns_ - 1});
      }
      start += size;
    }
    return rectangles.empty() ? fail(kMissing) : 0;
  }

  // Reads groups of four numbers: lines, columns, first row and first column, the last two counted
  // from 1. On an 80-column display "10 40 1 41" becomes rows 0-9 and columns 40-79.
  int defines() {
    for (;;) {
      int value[4] = {};
      std::string word[4];
      int got = 0;
      for (; got < 4; ++got) {
        const int rc = nextnumber(value[got], word[got]);
        if (rc == 1) break;
        if (rc != 0) return rc;
      }
      // The text may end only between groups; one that ends inside a group is a missing operand.
      if (got == 0) break;
      if (got < 4) return fail(kMissing);
      const int lines = value[0];
      const int columns = value[1];
      const std::string outside = std::string(kOutside) + ": ";
      if (lines > rows_) return fail(outside, word[0]);
      if (lines < 5 || columns < 20) return fail(kTooSmall);
      const int top = value[2] - 1;
      // The start must leave room for the smallest screen, so with 25 rows the highest accepted
      // operand is 21. Whether the requested size fits from there is tested once the rectangle is
      // known.
      if (top < 0 || top > rows_ - 5) return fail(outside, word[2]);
      const int left = value[3] - 1;
      if (left < 0 || left > columns_ - 20) return fail(outside, word[3]);
      const Rectangle made{top, top + lines - 1, left, left + columns - 1};
      if (made.bottom > rows_ - 1 || made.right > columns_ - 1) return fail(kOutside);
      for (const Rectangle& earlier : rectangles) {
        if (earlier.contains(made.top, made.left) || earlier.contains(made.top, made.right) ||
            earlier.contains(made.bottom, made.left) || earlier.contains(made.bottom, made.right)) {
          return fail(kOverlap);
        }
      }
      rectangles.push_back(made);
    }
    return rectangles.empty() ? fail(kMissing) : 0;
  }

  std::string_view text_;
  int& position_;
  const int rows_;
  const int columns_;
  Message& message_;
};

// Compares addresses without reading through `file`, so a pointer remembered from earlier can be
// tested even when its file has since left the ring. A null `file` gives null.
FileBlock* stillinring(const Editor& editor, const FileBlock* file) {
  for (FileBlock* f = editor.ringhead.get(); f != nullptr; f = f->nextfile.get()) {
    if (f == file) return f;
  }
  return nullptr;
}

// Replaces all screens by a single one, taking 25 rows by 80 columns when there is no display. The
// current screens are freed first, so on failure the editor is left with none.
int wholescreen(Editor& editor, FileBlock& file) {
  freescreens(editor);
  const DisplayRecord* d = editor.devices.display.get();
  const int rows = d != nullptr ? d->rows() : 25;
  const int columns = d != nullptr ? d->columns : 80;
  std::unique_ptr<LogicalScreen> screen = makescreen(editor, &file, 0, rows - 1, 0, columns - 1);
  if (!screen) return kNoMemoryForScreen;
  screen->cursorclaim = kScreenClaim;
  try {
    editor.screens.push_back(std::move(screen));
  } catch (const std::bad_alloc&) {
    // When push_back cannot get memory the pointer has not been moved yet, so `screen` still owns
    // the screen and it can be unlinked before it is destroyed.
    unlinkscreen(*screen);
    return kNoMemoryForScreen;
  }
  // Only the text in force becomes "1". `divisiontext` is left alone, so a division that did not
  // fit is tried again at the next resize.
  editor.screen.screentext.assign(1, '1');
  return 0;
}

}  // namespace

// The edges are inclusive, and `file` may be null for a screen without a file. A null result means
// memory ran out; a screen already attached to its file is unlinked before it is dropped. The
// caller adds the result to the editor's list.
std::unique_ptr<LogicalScreen> makescreen(Editor& editor, FileBlock* file, int top, int bottom, int left,
                                          int right) {
  std::unique_ptr<LogicalScreen> screen = trymake<LogicalScreen>();
  if (!screen) return nullptr;
  screen->display = editor.devices.display.get();
  screen->toprow = static_cast<int16_t>(top);
  screen->bottomrow = static_cast<int16_t>(bottom);
  screen->leftcolumn = static_cast<int16_t>(left);
  screen->rightcolumn = static_cast<int16_t>(right);
  if (file != nullptr) {
    attachscreen(*screen, *file);
    loadfileview(*file, *screen);
  }
  try {
    setupscreen(*screen);
  } catch (const std::bad_alloc&) {
    unlinkscreen(*screen);
    return nullptr;
  }
  return screen;
}

int firstscreen(Editor& editor, FileBlock& file) {
  const int rc = wholescreen(editor, file);
  if (rc != 0) posterror(editor, "No memory for logical screen.");
  return rc;
}

FileBlock* removefile(Editor& editor, FileBlock* file) {
  FileBlock* current = unlinkfile(editor, file);
  // The screens given another file are the ones marked for a full redraw;
  // laying out one that already was is harmless.
  for (auto& screen : editor.screens) {
    // This has to follow unlinkfile(), which is what gives the screens their other file.
    if (screen->file != nullptr && screen->fullredraw) setlayout(*screen);
  }
  return current;
}

// Saves one view for each file and then destroys the screens. Clearing the chain at the first
// screen that shows a file makes later screens of the same file skip the save, so the first in
// list order decides the view. It also leaves no file chained to a destroyed screen.
void freescreens(Editor& editor) {
  for (auto& screen : editor.screens) {
    FileBlock* file = screen->file;
    if (file != nullptr && file->screenchain != nullptr) {
      savefileview(*screen, *file);
      file->screenchain = nullptr;
    }
  }
  editor.screens.clear();
}

namespace {

// Divides the screen by a SET SCREEN text. The n-th new screen shows the n-th
// file of `shown` (so that a resize keeps each screen's file and order); the
// screens beyond it show the files that follow in the ring.
int divide(Editor& editor, std::string_view text, int& position, FileBlock*& current, Message& message,
           const std::vector<FileBlock*>& shown) {
  DisplayRecord* d = editor.devices.display.get();
  const int rows = d != nullptr ? d->rows() : 25;
  const int columns = d != nullptr ? d->columns : 80;
  FileBlock* file = current != nullptr ? current : editor.ringhead.get();

  DivisionReader reader(text, position, rows, columns, message);
  int rc = reader.read();
  // A text that cannot be read leaves the existing screens as they are. Without any file the text
  // is only checked.
  if (rc == 0 && file != nullptr) {
    freescreens(editor);
    // Tells code that holds a screen pointer, such as the power-typing loop, that the screens it
    // knew are gone.
    editor.screen.screenschanged = true;
    bool made = true;
    for (std::size_t k = 0; k < reader.rectangles.size(); ++k) {
      const Rectangle& r = reader.rectangles[k];
      // With `shown` holding A and B and three rectangles, the third screen gets the file that
      // follows B in the ring.
      if (k < shown.size() && shown[k] != nullptr) file = shown[k];
      std::unique_ptr<LogicalScreen> screen = makescreen(editor, file, r.top, r.bottom, r.left, r.right);
      if (!screen) {
        made = false;
        break;
      }
      try {
        editor.screens.push_back(std::move(screen));
      } catch (const std::bad_alloc&) {
        unlinkscreen(*screen);
        made = false;
        break;
      }
      file = nextfile(editor, *file);
    }
    editor.screen.screentext = reader.screentext;
    if (!made) {
      message = kOutOfMemory;
      rc = 5;
      // wholescreen() also frees the screens made so far and sets the text in force back to "1".
      // If even one screen cannot be made, its code replaces the 5.
      const int fallback = wholescreen(editor, current != nullptr ? *current : *editor.ringhead);
      if (fallback != 0) rc = fallback;
    } else {
      // Recorded only once every screen exists, so a resize never repeats a division that failed
      // here.
      editor.screen.divisiontext = reader.screentext;
      LogicalScreen& first = *editor.screens.front();
      first.cursorclaim = kScreenClaim;
      if (first.file != nullptr) {
        first.file->cursorrequestpriority = 0;
        first.file->rememberedcursor = {first.commandrow, first.commandcolumn};
      }
    }
  }
  if (d != nullptr) clearscreen(*d, editor.attributes.message);
  return rc;
}

}  // namespace

int setscreen(Editor& editor, std::string_view text, int& position, FileBlock*& current, Message& message) {
  // No list of shown files is passed, so the screens take files from the current one onward.
  return divide(editor, text, position, current, message, {});
}

void drawresizenotice(Editor& editor) {
  DisplayRecord* d = editor.devices.display.get();
  if (d == nullptr) return;
  clearscreen(*d, editor.attributes.message);
  // The longest wording that fits the width, so that the notice is never cut
  // in the middle of what it says (only the last one is, below 9 columns).
  static constexpr std::string_view kNotices[] = {
      "Terminal too small: the editor needs 20 columns and 5 rows", "Too small (20x5)", "Too small"};
  std::string_view notice = kNotices[0];
  // At 30 columns the first wording, 58 characters long, is passed over and the second, of 16, is
  // taken. If none fits, the loop ends with the shortest one and the output below cuts it to the
  // width.
  for (std::string_view wording : kNotices) {
    notice = wording;
    if (static_cast<int>(wording.size()) <= d->columns) break;
  }
  putstring(*d, 0, 0, notice.substr(0, static_cast<std::size_t>(d->columns)), editor.attributes.message);
}

namespace {

// The text of each command line goes over to the new screen that shows the
// same place in the list (a single screen of the fall-back: the text of the
// first screen that showed its file), so that nothing typed is lost.
void carrycommands(Editor& editor, const std::vector<FileBlock*>& shown, std::vector<std::string>& texts) {
  auto& screens = editor.screens;
  if (screens.size() == 1 && !shown.empty() && shown.front() != screens.front()->file) {
    for (std::size_t k = 0; k < shown.size() && k < texts.size(); ++k) {
      if (shown[k] == screens.front()->file) {
        screens.front()->commandtext = std::move(texts[k]);
        return;
      }
    }
    return;
  }
  for (std::size_t k = 0; k < screens.size() && k < texts.size(); ++k) screens[k]->commandtext = std::move(texts[k]);
}

}  // namespace

void resizescreens(Editor& editor, int rows, int columns, FileBlock* current) {
  DisplayRecord* d = editor.devices.display.get();
  if (d == nullptr) return;
  std::vector<FileBlock*> shown;
  std::vector<std::string> texts;
  for (const auto& screen : editor.screens) {
    shown.push_back(screen->file);
    texts.push_back(screen->commandtext);
  }
  if (editor.screens.empty()) {
    for (std::size_t k = 0; k < editor.screen.resizefiles.size(); ++k) {
      if (FileBlock* kept = stillinring(editor, editor.screen.resizefiles[k])) {
        shown.push_back(kept);
        texts.push_back(k < editor.screen.resizecommands.size() ? editor.screen.resizecommands[k] : std::string());
      }
    }
  }
  editor.screen.resizefiles.clear();
  editor.screen.resizecommands.clear();
  if (current == nullptr) current = stillinring(editor, editor.screen.resizefile);
  if (current == nullptr && !shown.empty()) current = shown.front();
  freescreens(editor);
  if (rows != d->rows() || columns != d->columns) d->resize(rows, columns);
  editor.screen.screenschanged = true;
  if (rows < kMinScreenRows || columns < kMinScreenColumns) {
    editor.screen.toosmall = true;
    editor.screen.resizefile = current;
    editor.screen.resizefiles = std::move(shown);
    editor.screen.resizecommands = std::move(texts);
    drawresizenotice(editor);
    return;
  }
  editor.screen.toosmall = false;
  FileBlock* file = current != nullptr ? current : editor.ringhead.get();
  if (file == nullptr) return;
  const std::string division = editor.screen.divisiontext;
  if (division != "1") {
    Message ignored;
    int position = 0;
    if (divide(editor, division, position, file, ignored, shown) == 0) {
      carrycommands(editor, shown, texts);
      return;
    }
  }
  wholescreen(editor, *file);
  clearscreen(*d, editor.attributes.message);
  carrycommands(editor, shown, texts);
}

void resizescreens(Editor& editor) {
  const DisplayRecord* d = editor.devices.display.get();
  if (d == nullptr) return;
  // Before the first screen is made (the logo, the file-name prompt) the
  // display alone follows the terminal.
  if (editor.screens.empty() && !editor.screen.toosmall) return;
  // The dimensions passed are the display's own, so the display is not resized a second time and
  // only the screens are made anew.
  resizescreens(editor, d->rows(), d->columns, nullptr);
}

// Gives the devices layer its way into the screen code: it calls these two functions to show the
// key labels and to rebuild the screens after a resize.
void installscreenhooks(Editor& editor) {
  editor.devices.showlabels = [](Editor& e) { showkeylabels(e); };
  editor.devices.onresize = [](Editor& e) { resizescreens(e); };
}

}  // namespace ostrel
