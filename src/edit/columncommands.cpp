#include "edit/columncommands.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "targets/targets.h"
#include "core/editor.h"
#include "core/returncodes.h"
#include "core/stringedits.h"
#include "core/textcolumns.h"
#include "core/words.h"
#include "devices/messages.h"
#include "store/fileblock.h"
#include "store/linenumbers.h"
#include "store/linerecord.h"
#include "store/linestore.h"
#include "store/pieces.h"
#include "store/readonly.h"

namespace ostrel {

namespace {

constexpr std::string_view kWrapped = "Wrapped ...";
constexpr std::string_view kEndOfFile = "End of File";
constexpr std::string_view kTruncated = "Truncated";

// True when the column target at the position goes left.
bool leftward(std::string_view text, int position) {
  clampposition(text, position);
  skipblanks(text, position);
  return !atend(text, position) && text[position] == '-';
}

// The text operand: everything after the word and one blank; further blanks
// are part of it.
std::string_view textoperand(std::string_view text, int& position) {
  clampposition(text, position);
  if (!atend(text, position) && text[position] == ' ') ++position;
  const std::string_view operand = text.substr(static_cast<std::size_t>(position));
  position = static_cast<int>(text.size());
  return operand;
}

// The line the column commands change: the current line, the first line on
// Top of File, the last on End of File; none in an empty file.
LineRecord* lineatpointer(const FileBlock& file) {
  if (file.topoffile->next == file.endoffile) return nullptr;
  if (file.currentline == file.topoffile) return file.topoffile->next;
  if (file.currentline == file.endoffile) return file.endoffile->previous;
  return file.currentline;
}

bool insidezone(const FileBlock& file) {
  return file.columnpointer >= file.zoneleft && file.columnpointer <= file.zoneright;
}

// A line is changed within its first TRUNC columns (the head); the text
// beyond them (the tail) is put back in its own columns afterwards. A wide
// character across TRUNC belongs to the tail, and the head then ends at the
// column before it (limit).
struct LineParts {
  std::string head;
  std::string tail;
  int limit = 0;
  Encoding encoding = Encoding::Bytes;
};

void cutattrunc(std::string_view text, const FileBlock& file, LineParts& parts) {
  parts.encoding = file.encoding;
  const std::size_t cut = fitbytes(text, file.trunc, file.encoding);
  parts.head.assign(text.substr(0, cut));
  parts.tail.assign(text.substr(cut));
  parts.limit = parts.tail.empty() ? file.trunc : textwidth(parts.head, file.encoding);
}

void putbacktail(LineParts& parts) {
  if (parts.tail.empty()) return;
  padright(parts.head, parts.limit, parts.encoding);
  parts.head += parts.tail;
}

bool bytecolumns(std::string_view head, std::string_view operand, Encoding encoding) {
  return encoding == Encoding::Bytes || (isascii(head) && isascii(operand));
}

void uppercaseline(const FileBlock& file, std::string& head) {
  if (!file.casemixed) upcase(head);
}

// Stores the changed line and counts the change.
int storeline(FileBlock& file, std::string& text, LineRecord*& line, Message& message) {
  if (const int code = replaceline(file, text, line, message); code != rc::kOk) return code;
  file.countchange();
  return rc::kOk;
}

// Deletes the columns from up to but not including to (from 1) within the
// first TRUNC columns of the line; changed is set when a character went.
int deletecolumns(FileBlock& file, LineRecord*& line, int from, int to, bool& changed, Message& message) {
  if (line == file.topoffile || line == file.endoffile) return rc::kOk;
  from = std::max(from, 1);
  LineParts parts;
  cutattrunc(line->text(), file, parts);
  to = std::min(to, parts.limit + 1);
  if (from >= to) return rc::kOk;
  // Every character that touches the columns goes, a wide one whole.
  const ByteRange gone = outerrange(parts.head, from - 1, to - 1, file.encoding);
  if (gone.size() == 0) return rc::kOk;
  parts.head.erase(gone.begin, gone.size());
  putbacktail(parts);
  changed = true;
  return replaceline(file, parts.head, line, message);
}

enum class Placing { Replace, Overlay };

// Puts one character over the columns from column on: the characters of the
// line that touch them go, and blanks fill what they took beyond the new
// character, so every other character keeps its columns.
void putover(std::string& head, int column, std::string_view piece, int width) {
  const ByteRange taken = outerrange(head, column, column + width, Encoding::Utf8);
  const int first = columnof(head, taken.begin, Encoding::Utf8);
  const int last = taken.end < head.size() ? columnof(head, taken.end, Encoding::Utf8) : textwidth(head, Encoding::Utf8);
  std::string put(static_cast<std::size_t>(std::max(column - first, 0)), ' ');
  put += piece;
  put.append(static_cast<std::size_t>(std::max(last - column - width, 0)), ' ');
  head.replace(taken.begin, taken.size(), put);
}

// CREPLACE and COVERLAY over UTF-8 text, a character of the text at a time,
// each over as many columns as it is wide; false when a character did not
// fit before the limit.
bool placecolumns(std::string& head, std::string_view operand, int column, int limit, Placing placing) {
  for (std::size_t used = 0; used < operand.size();) {
    const TextChar c = charat(operand, used, Encoding::Utf8);
    if (column + c.width > limit) return false;
    const std::string_view piece = operand.substr(c.start, c.length);
    if (placing == Placing::Replace || (piece != " " && piece != "_")) {
      putover(head, column, piece, c.width);
    } else if (piece == "_") {
      putover(head, column, " ", 1);
    }
    column += c.width;
    used = c.end();
  }
  return true;
}

int placetext(Editor& editor, std::string_view text, int& position, FileBlock& file, Placing placing,
              Message& message) {
  if (refusereadonly(file, message)) return rc::kReadOnly;
  const std::string_view operand = textoperand(text, position);
  if (operand.empty()) {
    message = placing == Placing::Replace ? "No text specified on CREPLACE command"
                                          : "No text specified on COVERLAY command";
    return rc::kInvalid;
  }
  LineRecord* line = lineatpointer(file);
  if (line == nullptr || !insidezone(file)) return rc::kOk;

  LineParts parts;
  cutattrunc(line->text(), file, parts);
  std::string& head = parts.head;
  padright(head, parts.limit, file.encoding);
  bool complete = true;
  if (bytecolumns(head, operand, file.encoding)) {
    std::size_t at = static_cast<std::size_t>(file.columnpointer - 1);
    std::size_t used = 0;
    for (; at < head.size() && used < operand.size(); ++at, ++used) {
      const char c = operand[used];
      if (placing == Placing::Replace) {
        head[at] = c;
      } else if (c == '_') {
        head[at] = ' ';
      } else if (c != ' ') {
        head[at] = c;
      }
    }
    complete = used == operand.size();
  } else {
    complete = placecolumns(head, operand, file.columnpointer - 1, parts.limit, placing);
  }
  if (!complete) {
    if (refusepiececut(line, message)) return kPieceCutRc;
    postinfo(editor, kTruncated);
  }
  uppercaseline(file, head);
  putbacktail(parts);
  return storeline(file, head, line, message);
}

}  // namespace

int clocatecommand(Editor& editor, std::string_view text, int& position, FileBlock*& current,
                   Message& message) {
  FileBlock& file = *current;
  const int targetstart = position;
  LineRecord* result = nullptr;
  int code = getcoltarget(text, position, file, file.currentline, result, message);
  if (code == rc::kNotFound && file.wrap && file.stream) {
    // The search ran to one end of the file: once more from the other.
    LineRecord* start = leftward(text, targetstart) ? file.endoffile : file.topoffile;
    position = targetstart;
    message.clear();
    code = getcoltarget(text, position, file, start, result, message);
    postinfo(editor, kWrapped);
  }
  if (code != rc::kOk || !file.stream) return code;
  if (result != nullptr && result != file.currentline) {
    file.currentline = result;
    if (result == file.endoffile) postinfo(editor, kEndOfFile);
  }
  return rc::kOk;
}

int cfirstcommand(Editor&, std::string_view, int&, FileBlock*& current, Message&) {
  current->columnpointer = current->zoneleft;
  return rc::kOk;
}

int clastcommand(Editor&, std::string_view, int&, FileBlock*& current, Message&) {
  current->columnpointer = current->zoneright;
  return rc::kOk;
}

int cinsertcommand(Editor& editor, std::string_view text, int& position, FileBlock*& current,
                   Message& message) {
  FileBlock& file = *current;
  if (refusereadonly(file, message)) return rc::kReadOnly;
  const std::string_view operand = textoperand(text, position);
  if (operand.empty()) {
    message = "No text specified on CINSERT command";
    return rc::kInvalid;
  }
  LineRecord* line = lineatpointer(file);
  if (line == nullptr || !insidezone(file)) return rc::kOk;

  LineParts parts;
  cutattrunc(line->text(), file, parts);
  std::string& head = parts.head;
  const Encoding encoding = file.encoding;
  const int trunc = parts.limit;
  const int length = textwidth(operand, encoding);
  const int width = textwidth(head, encoding);
  // Past the end of the line the text goes right after its last character;
  // on the right half of a wide character, before that character.
  const std::size_t offset = columnoffset(head, std::min(file.columnpointer - 1, width), encoding);
  const int at = columnof(head, offset, encoding);
  if (width + length > trunc) {
    if (refusepiececut(line, message)) return kPieceCutRc;
    if (trunc - at < length) {
      head.resize(offset);
      head.append(operand.substr(0, fitbytes(operand, trunc - at, encoding)));
    } else {
      head.resize(fitbytes(head, trunc - length, encoding));
      head.insert(offset, operand);
    }
    postinfo(editor, kTruncated);
  } else {
    head.insert(offset, operand);
  }
  uppercaseline(file, head);
  putbacktail(parts);
  return storeline(file, head, line, message);
}

int creplacecommand(Editor& editor, std::string_view text, int& position, FileBlock*& current,
                    Message& message) {
  return placetext(editor, text, position, *current, Placing::Replace, message);
}

int coverlaycommand(Editor& editor, std::string_view text, int& position, FileBlock*& current,
                    Message& message) {
  return placetext(editor, text, position, *current, Placing::Overlay, message);
}

int cdeletecommand(Editor& editor, std::string_view text, int& position, FileBlock*& current,
                   Message& message) {
  FileBlock& file = *current;
  if (refusereadonly(file, message)) return rc::kReadOnly;
  const int start = file.columnpointer;
  const LineRecord* currentbefore = file.currentline;
  LineRecord* startline = lineatpointer(file);
  int target = start + 1;
  int probe = position;
  clampposition(text, probe);
  skipblanks(text, probe);
  if (!atend(text, probe)) {
    if (const int code = clocatecommand(editor, text, position, current, message); code != rc::kOk) {
      return code;
    }
    target = file.columnpointer;
  }
  if (startline == nullptr) return rc::kOk;
  // With STREAM ON the target may have been found on another line, which is
  // now the current line.
  LineRecord* targetline = file.currentline == currentbefore ? startline : file.currentline;

  bool changed = false;
  int code = rc::kOk;
  if (targetline == startline) {
    if (target >= start) {
      code = deletecolumns(file, startline, start, target, changed, message);
      file.columnpointer = static_cast<int16_t>(start);
    } else {
      code = deletecolumns(file, startline, target, start, changed, message);
      file.columnpointer = static_cast<int16_t>(std::max(target, 1));
    }
  } else if (linenumber(file, targetline) > linenumber(file, startline)) {
    // From the pointer to the end of the first line, the lines between, and
    // the target line up to the target; the lines are not joined.
    code = deletecolumns(file, startline, start, file.trunc + 1, changed, message);
    if (code == rc::kOk && startline->next != targetline) {
      deletelines(file, startline->next, targetline);
      changed = true;
    }
    if (code == rc::kOk) code = deletecolumns(file, targetline, 1, target, changed, message);
    file.columnpointer = 1;
  } else {
    // From the target to the end of its line, the lines between, and the
    // first line up to the pointer.
    code = deletecolumns(file, targetline, target, file.trunc + 1, changed, message);
    if (code == rc::kOk && targetline->next != startline) {
      deletelines(file, targetline->next, startline);
      changed = true;
    }
    if (code == rc::kOk) code = deletecolumns(file, startline, 1, start, changed, message);
    file.columnpointer = static_cast<int16_t>(std::max(target, 1));
  }
  if (changed) file.countchange();
  return code;
}

}  // namespace ostrel
