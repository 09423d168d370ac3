#include "edit/splitjoin.h"

#include <string>
#include <string_view>

#include "core/editor.h"
#include "core/returncodes.h"
#include "core/stringedits.h"
#include "core/words.h"
#include "devices/messages.h"
#include "screen/cursorrequest.h"
#include "store/fileblock.h"
#include "store/linerecord.h"
#include "store/linestore.h"

namespace ostrel {

namespace {

constexpr int kNotInFileArea = 3;
constexpr int kUnableToAdd = 104;
// The claim of SPLIT and JOIN at the cursor: above the typed line's and the
// prefix commands', so the cursor stays where it was.
constexpr int16_t kAtCursorPriority = 70;

constexpr std::string_view kCursorWord = "CURSOR";
constexpr std::string_view kEndOfFile = "End of file";
constexpr std::string_view kNotValidField = "Cursor not in a valid field";

// A column number: decimal digits only, 1 to 32767.
bool readcolumn(std::string_view word, int& column) {
  if (word.empty() || word.size() > 5) return false;
  int value = 0;
  for (const char c : word) {
    if (!isdigit(c)) return false;
    value = value * 10 + (c - '0');
  }
  if (value < 1 || value > 32767) return false;
  column = value;
  return true;
}

std::string quoted(std::string_view text, std::string_view word) {
  std::string message(text);
  message += '"';
  message += word;
  message += '"';
  return message;
}

// The line a command without CURSOR works on: the current line, the first
// line on Top of File.
LineRecord* commandline(const FileBlock& file) {
  return file.currentline == file.topoffile ? file.topoffile->next : file.currentline;
}

bool nonext(const FileBlock& file, const LineRecord* line) {
  return line == file.endoffile || line->next == file.endoffile;
}

int splitline(FileBlock& file, LineRecord* line, int column, Message& message) {
  if (line == file.topoffile || line == file.endoffile) return rc::kOk;
  const std::string_view text = line->text();
  const bool cut = text.size() >= static_cast<std::size_t>(column);
  std::string rest = cut ? std::string(text.substr(static_cast<std::size_t>(column - 1))) : std::string();
  std::string kept = cut ? std::string(text.substr(0, static_cast<std::size_t>(column - 1))) : std::string();
  // A new line with no text holds one blank.
  cuttrailingblanks(rest);
  // The new line first: if it cannot be added, the line is still whole.
  LineRecord* added = addline(file, line, rest);
  if (added == nullptr) {
    message = "Unable to add line to file";
    return kUnableToAdd;
  }
  int code = rc::kOk;
  if (cut) code = replaceline(file, kept, line, message);
  file.countchange();
  return code;
}

// The first part of a join at a column: the text before it, filled with
// blanks up to it; the text beyond TRUNC is the tail.
void firstpartat(const LineRecord* line, int column, int trunc, std::string& first, std::string& tail) {
  first.assign(line->text());
  if (first.size() < static_cast<std::size_t>(column)) {
    padright(first, column - 1);
    return;
  }
  if (first.size() > static_cast<std::size_t>(trunc)) tail = first.substr(static_cast<std::size_t>(trunc));
  first.resize(static_cast<std::size_t>(column - 1));
}

// Puts the next line's text after the first part, as much of it as fits up
// to TRUNC; the tail goes back into its own columns after TRUNC.
int combine(Editor& editor, FileBlock& file, LineRecord* line, std::string& first, const std::string& tail,
            Message& message) {
  LineRecord* next = line->next;
  const std::string second(next->text());
  const auto trunc = static_cast<std::size_t>(file.trunc);
  const auto puttail = [&] {
    if (tail.empty()) return;
    padright(first, file.trunc);
    first += tail;
  };
  if (first.size() + second.size() <= trunc) {
    first += second;
    puttail();
    if (const int code = replaceline(file, first, line, message); code != rc::kOk) return code;
    deletelines(file, line->next, line->next->next);
    file.countchange();
    return rc::kOk;
  }
  if (first.size() >= trunc) {
    message = "Cannot join, first line too long";
    return rc::kInvalid;
  }
  const std::size_t room = trunc - first.size();
  std::string rest = second.substr(room);
  first += second.substr(0, room);
  puttail();
  // The line with the moved part first: if the next line then cannot be
  // stored, the part stands twice rather than nowhere.
  if (const int code = replaceline(file, first, line, message); code != rc::kOk) return code;
  file.countchange();
  postinfo(editor, "Text spilled");
  next = line->next;
  return replaceline(file, rest, next, message);
}

}  // namespace

int splitcommand(Editor&, std::string_view text, int& position, FileBlock*& current, Message& message) {
  FileBlock& file = *current;
  const std::string word = upcased(nextword(text, position));
  LineRecord* line = nullptr;
  int column = 0;
  if (word == kCursorWord) {
    line = cursorline(file);
    column = file.cursorlinecolumn;
    forgetcursorline(file);
    if (line == nullptr || column <= 0) {
      message = kNotValidField;
      return rc::kInvalid;
    }
    requestcursor(file, line, static_cast<int16_t>(column), kAtCursorPriority);
  } else if (!word.empty() && isdigit(word[0])) {
    if (!readcolumn(word, column)) {
      message = quoted("Invalid split column: ", word);
      return rc::kInvalid;
    }
    line = commandline(file);
  } else {
    message = quoted("Unrecognized split function: ", word);
    return rc::kInvalid;
  }
  return splitline(file, line, column, message);
}

int joincommand(Editor& editor, std::string_view text, int& position, FileBlock*& current, Message& message) {
  FileBlock& file = *current;
  const std::string word = upcased(nextword(text, position));
  const int trunc = file.trunc;
  LineRecord* line = nullptr;
  std::string first;
  std::string tail;
  if (word.empty()) {
    line = commandline(file);
    if (nonext(file, line)) {
      message = kEndOfFile;
      return rc::kLimit;
    }
    first.assign(line->text());
    if (first.size() < static_cast<std::size_t>(trunc)) {
      first += ' ';
    } else if (first.size() > static_cast<std::size_t>(trunc)) {
      tail = first.substr(static_cast<std::size_t>(trunc));
      first.resize(static_cast<std::size_t>(trunc));
    }
  } else if (word == kCursorWord) {
    line = cursorline(file);
    const int column = file.cursorlinecolumn;
    if (line == nullptr || column <= 0 || line == file.topoffile) {
      message = "Cursor not in file area";
      return kNotInFileArea;
    }
    if (nonext(file, line)) {
      message = kEndOfFile;
      return rc::kLimit;
    }
    requestcursor(file, line, static_cast<int16_t>(column), file.cursorrequestpriority);
    if (column > trunc) {
      message = kNotValidField;
      return rc::kLimit;
    }
    file.cursorrequestpriority = kAtCursorPriority;
    firstpartat(line, column, trunc, first, tail);
  } else if (isdigit(word[0])) {
    int column = 0;
    if (!readcolumn(word, column)) {
      message = quoted("Invalid join column number: ", word);
      return rc::kInvalid;
    }
    line = commandline(file);
    if (nonext(file, line)) {
      message = kEndOfFile;
      return rc::kInvalid;
    }
    if (column > trunc) {
      message = kNotValidField;
      return rc::kLimit;
    }
    firstpartat(line, column, trunc, first, tail);
  } else {
    message = quoted("Unrecognized join function: ", word);
    return rc::kInvalid;
  }
  return combine(editor, file, line, first, tail, message);
}

int spltjoincommand(Editor& editor, std::string_view, int&, FileBlock*& current, Message& message) {
  FileBlock& file = *current;
  const LineRecord* line = cursorline(file);
  const int column = file.cursorlinecolumn;
  if (line == nullptr || line == file.topoffile || line == file.endoffile || column <= 0) {
    message = "Cursor not in file area";
    return kNotInFileArea;
  }
  std::string text(line->text());
  rtrim(text);
  if (text.size() < static_cast<std::size_t>(column)) {
    int position = 5;
    return joincommand(editor, "JOIN CURSOR", position, current, message);
  }
  int position = 6;
  return splitcommand(editor, "SPLIT CURSOR", position, current, message);
}

}  // namespace ostrel
