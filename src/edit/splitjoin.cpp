#include "edit/splitjoin.h"

#include <string>
#include <string_view>

#include "core/editor.h"
#include "core/returncodes.h"
#include "core/stringedits.h"
#include "core/textcolumns.h"
#include "core/words.h"
#include "devices/messages.h"
#include "screen/cursorrequest.h"
#include "store/fileblock.h"
#include "store/linerecord.h"
#include "store/linestore.h"
#include "store/pieces.h"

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
  // The character under the column (a wide one on either half) starts the
  // new line.
  const std::size_t at = columnoffset(text, column - 1, file.encoding);
  const bool cut = at < text.size();
  std::string rest = cut ? std::string(text.substr(at)) : std::string();
  std::string kept = cut ? std::string(text.substr(0, at)) : std::string(text);
  // A piece that the next piece follows without a line end: the split puts a line end after
  // the kept part, and the new line is followed by the next piece as the piece was.
  const bool joined = line->linebreakkind() == LineBreak::Joined;
  LineForm restform;
  if (joined) {
    restform.linebreak = LineBreak::Joined;
  } else {
    cuttrailingblanks(rest);  // a new line with no text holds one blank
  }
  // The new line first: if it cannot be added, the line is still whole.
  LineRecord* added = addline(file, line, rest, restform);
  if (added == nullptr) {
    message = "Unable to add line to file";
    return kUnableToAdd;
  }
  int code = rc::kOk;
  if (joined) {
    LineForm keptform = line->form();
    keptform.linebreak = LineBreak::File;
    keptform.hasraw = false;
    code = replaceline(file, kept, line, message, &keptform);
  } else if (cut) {
    code = replaceline(file, kept, line, message);
  }
  file.countchange();
  return code;
}

// The first line of a join: the text before TRUNC, the text beyond it (the
// tail, which follows the joined text), and the columns the join may fill
// (TRUNC, or the column before a wide character across TRUNC).
struct JoinParts {
  std::string first;
  std::string tail;
  int limit = 0;
};

// Cuts the tail off the first part when the line is wider than TRUNC.
void cuttail(const FileBlock& file, JoinParts& parts) {
  parts.limit = file.trunc;
  if (static_cast<int>(parts.first.size()) <= file.trunc) return;
  const std::size_t cut = fitbytes(parts.first, file.trunc, file.encoding);
  if (cut >= parts.first.size()) return;
  parts.tail = parts.first.substr(cut);
  parts.first.resize(cut);
  parts.limit = textwidth(parts.first, file.encoding);
}

// The first part of a join at a column: the characters wholly before it,
// filled with blanks up to it; the text beyond TRUNC is the tail.
void firstpartat(const FileBlock& file, const LineRecord* line, int column, JoinParts& parts) {
  const Encoding encoding = file.encoding;
  parts.first.assign(line->text());
  parts.limit = file.trunc;
  if (textwidth(parts.first, encoding) < column) {
    padright(parts.first, column - 1, encoding);
    return;
  }
  cuttail(file, parts);
  parts.first.resize(fitbytes(parts.first, column - 1, encoding));
  padright(parts.first, column - 1, encoding);
}

// Puts the next line's text after the first part, as much of it as fits up
// to TRUNC; the tail follows at once. A join at a column drops the text that
// stood from that column to TRUNC, so the tail moves left with the joined
// text rather than keeping columns that the dropped text no longer fills.
int combine(Editor& editor, FileBlock& file, LineRecord* line, JoinParts& parts, Message& message) {
  LineRecord* next = line->next;
  const std::string second(next->text());
  const Encoding encoding = file.encoding;
  std::string& first = parts.first;
  const int trunc = parts.limit;
  const auto puttail = [&] { first += parts.tail; };
  const int firstwidth = textwidth(first, encoding);
  if (firstwidth + textwidth(second, encoding) <= trunc) {
    first += second;
    puttail();
    // Joined to a piece of a longer line, the line ends as the second line did: a piece
    // that follows the second still follows without a line end.
    LineForm form = line->form();
    const bool pieces = ispiece(line) || ispiece(next);
    if (pieces) {
      form.linebreak = next->linebreakkind();
      form.hasraw = false;
    }
    if (const int code = replaceline(file, first, line, message, pieces ? &form : nullptr); code != rc::kOk) {
      return code;
    }
    deletelines(file, line->next, line->next->next);
    file.countchange();
    return rc::kOk;
  }
  if (firstwidth >= trunc) {
    message = "Cannot join, first line too long";
    return rc::kInvalid;
  }
  // The next line gives the characters that fit, never part of one.
  const std::size_t room = fitbytes(second, trunc - firstwidth, encoding);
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
  JoinParts parts;
  if (word.empty()) {
    line = commandline(file);
    if (nonext(file, line)) {
      message = kEndOfFile;
      return rc::kLimit;
    }
    parts.first.assign(line->text());
    if (textwidth(parts.first, file.encoding) < trunc) {
      parts.first += ' ';
      parts.limit = trunc;
    } else {
      cuttail(file, parts);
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
    firstpartat(file, line, column, parts);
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
    firstpartat(file, line, column, parts);
  } else {
    message = quoted("Unrecognized join function: ", word);
    return rc::kInvalid;
  }
  return combine(editor, file, line, parts, message);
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
  if (textwidth(text, file.encoding) < column) {
    int position = 5;
    return joincommand(editor, "JOIN CURSOR", position, current, message);
  }
  int position = 6;
  return splitcommand(editor, "SPLIT CURSOR", position, current, message);
}

}  // namespace ostrel
