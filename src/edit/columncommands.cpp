#include "edit/columncommands.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "command/targets/targets.h"
#include "core/editor.h"
#include "core/returncodes.h"
#include "core/stringedits.h"
#include "core/words.h"
#include "devices/messages.h"
#include "store/fileblock.h"
#include "store/linenumbers.h"
#include "store/linerecord.h"
#include "store/linestore.h"

namespace ostrel {

namespace {

constexpr std::string_view kWrapped = "Wrapped ...";
constexpr std::string_view kEndOfFile = "End of File";
constexpr std::string_view kTruncated = "Truncated";

bool atend(std::string_view text, int position) {
  return static_cast<std::size_t>(position) >= text.size();
}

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
// beyond them (the tail) is put back in its own columns afterwards.
void cutattrunc(std::string_view text, int trunc, std::string& head, std::string& tail) {
  const auto width = static_cast<std::size_t>(trunc);
  head.assign(text.substr(0, width));
  tail.assign(text.size() > width ? text.substr(width) : std::string_view{});
}

void putbacktail(std::string& head, const std::string& tail, int trunc) {
  if (tail.empty()) return;
  padright(head, trunc);
  head += tail;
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
  to = std::min(to, file.trunc + 1);
  std::string head;
  std::string tail;
  cutattrunc(line->text(), file.trunc, head, tail);
  if (from >= to || static_cast<std::size_t>(from) > head.size()) return rc::kOk;
  head.erase(static_cast<std::size_t>(from - 1), static_cast<std::size_t>(to - from));
  putbacktail(head, tail, file.trunc);
  changed = true;
  return replaceline(file, head, line, message);
}

enum class Placing { Replace, Overlay };

int placetext(Editor& editor, std::string_view text, int& position, FileBlock& file, Placing placing,
              Message& message) {
  const std::string_view operand = textoperand(text, position);
  if (operand.empty()) {
    message = placing == Placing::Replace ? "No text specified on CREPLACE command"
                                          : "No text specified on COVERLAY command";
    return rc::kInvalid;
  }
  LineRecord* line = lineatpointer(file);
  if (line == nullptr || !insidezone(file)) return rc::kOk;

  std::string head;
  std::string tail;
  cutattrunc(line->text(), file.trunc, head, tail);
  padright(head, file.trunc);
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
  if (used < operand.size()) postinfo(editor, kTruncated);
  uppercaseline(file, head);
  putbacktail(head, tail, file.trunc);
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
  const std::string_view operand = textoperand(text, position);
  if (operand.empty()) {
    message = "No text specified on CINSERT command";
    return rc::kInvalid;
  }
  LineRecord* line = lineatpointer(file);
  if (line == nullptr || !insidezone(file)) return rc::kOk;

  std::string head;
  std::string tail;
  cutattrunc(line->text(), file.trunc, head, tail);
  const int trunc = file.trunc;
  const int length = static_cast<int>(operand.size());
  // Past the end of the line the text goes right after its last character.
  const int at = std::min(file.columnpointer - 1, static_cast<int>(head.size()));
  if (static_cast<int>(head.size()) + length > trunc) {
    if (trunc - at < length) {
      head.resize(static_cast<std::size_t>(at));
      head.append(operand.substr(0, static_cast<std::size_t>(trunc - at)));
    } else {
      head.resize(static_cast<std::size_t>(trunc - length));
      insertstr(operand, head, at);
    }
    postinfo(editor, kTruncated);
  } else {
    insertstr(operand, head, at);
  }
  uppercaseline(file, head);
  putbacktail(head, tail, trunc);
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
