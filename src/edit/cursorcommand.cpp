#include "edit/cursorcommand.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "core/abbrev.h"
#include "core/counts.h"
#include "core/editor.h"
#include "core/returncodes.h"
#include "core/words.h"
#include "screen/cursorclaims.h"
#include "screen/cursorrequest.h"
#include "screen/logicalscreen.h"
#include "store/fileblock.h"
#include "store/linerecord.h"

namespace ostrel {

namespace {

constexpr int kAlwaysWins = 256;
constexpr int kHighestPriority = 255;
constexpr int kLastFileColumn = 512;

constexpr std::string_view kInvalidColumn = "Invalid column number";
constexpr std::string_view kInvalidLine = "Invalid line number";

// A claim wins over a value when its priority is higher, and always without
// a PRIORITY operand.
bool wins(int priority, int over) { return priority == kAlwaysWins || priority > over; }

// What one CURSOR command works with.
struct CursorCall {
  std::string_view text;  // the operands, upper-cased
  int& position;
  FileBlock& file;
  LogicalScreen& screen;
  Message& message;
};

// An optional column: a word that is no number is no column (the column is 1)
// and is read again as the PRIORITY word.
int readcolumn(CursorCall& call, int& column) {
  skipblanks(call.text, call.position);
  const int start = call.position;
  const std::string word = nextword(call.text, call.position);
  call.position = start;
  column = 1;
  if (word.empty() || (!isdigit(word[0]) && word[0] != '*')) return rc::kOk;
  return getcount(column, call.text, call.position, call.message);
}

// PRIORITY n (at least P) when it comes; any other word is passed over.
int readpriority(CursorCall& call, int& priority) {
  priority = kAlwaysWins;
  const std::string word = nextword(call.text, call.position);
  if (word.empty() || !abbrev(word, "PRIORITY", 1)) return rc::kOk;
  int value = 0;
  if (const int code = getcount(value, call.text, call.position, call.message); code != rc::kOk) return code;
  if (value > kHighestPriority) {
    call.message = "Priority out of limits";
    return rc::kInvalid;
  }
  priority = value;
  return rc::kOk;
}

// The column and the priority that follow a CMDLINE, FILE or SCREEN.
int readplace(CursorCall& call, int& column, int& priority) {
  if (const int code = readcolumn(call, column); code != rc::kOk) return code;
  return readpriority(call, priority);
}

// True when the screen's last drawing showed the line. The first and last
// lines it remembers are only compared, never followed: a command may have
// deleted them since. The walk from the line is as long as the screen is high.
bool shownon(const LogicalScreen& screen, const FileBlock& file, const LineRecord* line) {
  if (screen.firstline == nullptr || screen.lastline == nullptr) return false;
  const int rows = screen.bottomrow - screen.toprow + 1;
  bool afterfirst = false;
  const LineRecord* walk = line;
  for (int step = 0; step < rows && walk != nullptr; ++step, walk = walk->previous) {
    if (walk == screen.firstline) {
      afterfirst = true;
      break;
    }
  }
  if (!afterfirst) return false;
  walk = line;
  for (int step = 0; step < rows && walk != nullptr; ++step, walk = walk->next) {
    if (walk == screen.lastline) return true;
    if (walk == file.endoffile) break;
  }
  return false;
}

int cmdline(CursorCall& call) {
  int column = 1;
  int priority = kAlwaysWins;
  if (const int code = readplace(call, column, priority); code != rc::kOk) return code;
  LogicalScreen& screen = call.screen;
  const int at = screen.commandcolumn + column - 1;
  if (column < 1 || at > screen.rightcolumn) {
    call.message = kInvalidColumn;
    return rc::kInvalid;
  }
  if (wins(priority, screen.cursorclaim)) {
    screen.cursorclaim = static_cast<int16_t>(priority);
    call.file.rememberedcursor = {screen.commandrow, static_cast<int16_t>(at)};
  }
  return rc::kOk;
}

int fileline(CursorCall& call) {
  FileBlock& file = call.file;
  int32_t number = 1;
  if (const int code = getlcount(number, call.text, call.position, call.message); code != rc::kOk) return code;
  int column = 1;
  int priority = kAlwaysWins;
  if (const int code = readplace(call, column, priority); code != rc::kOk) return code;
  if (column > kLastFileColumn) {
    call.message = kInvalidColumn;
    return rc::kInvalid;
  }
  LineRecord* line = file.topoffile;
  for (int32_t step = 0; step < number && line != file.endoffile; ++step) line = line->next;
  if (line == file.endoffile) {
    call.message = kInvalidLine;
    return rc::kInvalid;
  }
  if (wins(priority, file.cursorrequestpriority)) {
    requestcursor(file, line, static_cast<int16_t>(column), static_cast<int16_t>(priority));
  }
  return shownon(call.screen, file, line) ? rc::kOk : rc::kLimit;
}

// A toggle. When the turn left the cursor headed for a file line (it stood
// on one at Enter and that request beats the screen's claim), the cursor goes
// to the command line; in every other case (it stood on the command line or
// off the file lines, or a claim since sends it to the command line) it goes
// back to where it stood in the file the last time.
int home(CursorCall& call) {
  int priority = kAlwaysWins;
  if (const int code = readpriority(call, priority); code != rc::kOk) return code;
  FileBlock& file = call.file;
  LogicalScreen& screen = call.screen;
  const bool infile = savedcursorline(file) != nullptr && file.cursorrequestpriority > screen.cursorclaim;
  if (infile) {
    if (wins(priority, file.cursorrequestpriority)) {
      screen.cursorclaim = static_cast<int16_t>(priority);
      file.rememberedcursor = ScreenPosition{};
    }
    return rc::kOk;
  }
  if (wins(priority, screen.cursorclaim)) {
    file.rememberedcursor = file.homeposition;
    if (LineRecord* line = homeline(file); line != nullptr) {
      requestcursor(file, line, file.homecolumn, static_cast<int16_t>(priority));
    } else {
      const int column = std::max(file.verifystart + file.vershift, 1);
      requestcursor(file, file.currentline, static_cast<int16_t>(column), static_cast<int16_t>(priority));
    }
  }
  return rc::kOk;
}

int screenplace(CursorCall& call) {
  int row = 1;
  if (const int code = getcount(row, call.text, call.position, call.message); code != rc::kOk) return code;
  int column = 1;
  int priority = kAlwaysWins;
  if (const int code = readplace(call, column, priority); code != rc::kOk) return code;
  LogicalScreen& screen = call.screen;
  const int r = row - 1;
  const int c = column - 1;
  if (r <= screen.toprow || r > screen.bottomrow) {
    call.message = kInvalidLine;
    return rc::kLimit;
  }
  if (c < screen.leftcolumn || c > screen.rightcolumn) {
    call.message = kInvalidColumn;
    return rc::kLimit;
  }
  if (wins(priority, screen.cursorclaim)) {
    screen.cursorclaim = static_cast<int16_t>(priority);
    call.file.rememberedcursor = {static_cast<int16_t>(r), static_cast<int16_t>(c)};
    call.file.cursorrequestcolumn = static_cast<int16_t>(c);
  }
  return rc::kOk;
}

struct CursorFunction {
  std::string_view name;
  int minimum;
  int (*run)(CursorCall& call);
};

constexpr CursorFunction kFunctions[] = {
    {"CMDLINE", 2, cmdline},
    {"FILE", 1, fileline},
    {"HOME", 1, home},
    {"SCREEN", 1, screenplace},
};

// The current file's first screen, or the first screen of all when it has none.
LogicalScreen* screenfor(Editor& editor, FileBlock& file) {
  if (file.screenchain != nullptr) return screenof(file.screenchain);
  return editor.screens.empty() ? nullptr : editor.screens.front().get();
}

}  // namespace

int cursorcommand(Editor& editor, std::string_view text, int& position, FileBlock*& current, Message& message) {
  LogicalScreen* screen = screenfor(editor, *current);
  if (screen == nullptr) return rc::kOk;
  const std::string operands = upcased(text);
  CursorCall call{operands, position, *current, *screen, message};
  const std::string word = nextword(operands, position);
  for (const CursorFunction& function : kFunctions) {
    if (abbrev(word, function.name, function.minimum)) return function.run(call);
  }
  message = "Unrecognized CURSOR function: \"";
  message += word;
  message += "\"";
  return rc::kInvalid;
}

}  // namespace ostrel
