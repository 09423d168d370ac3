#include "edit/textcommands.h"

#include <algorithm>
#include <string>

#include "command/targets/targets.h"
#include "core/editor.h"
#include "core/returncodes.h"
#include "core/words.h"
#include "devices/messages.h"
#include "edit/readonly.h"
#include "store/fileblock.h"
#include "store/linerecord.h"
#include "store/linestore.h"

namespace ostrel {

namespace {

constexpr std::size_t kLineMax = 511;

bool issentinel(const FileBlock& file, const LineRecord* line) {
  return line == file.topoffile || line == file.endoffile;
}

// The line these commands start on: the current line, the first line on
// Top-of-File, the last on End-of-File (a sentinel only in an empty file).
LineRecord* startline(const FileBlock& file) {
  if (file.currentline == file.topoffile) return file.topoffile->next;
  if (file.currentline == file.endoffile) return file.endoffile->previous;
  return file.currentline;
}

// The text laid over a line: a blank keeps the line's character (a blank
// where the line is shorter), "_" puts a blank, anything else replaces.
void overlay(std::string& line, std::string_view text) {
  if (line.size() < text.size()) line.resize(text.size(), ' ');
  for (std::size_t column = 0; column < text.size(); ++column) {
    const char c = text[column];
    if (c == ' ') continue;
    line[column] = c == '_' ? ' ' : c;
  }
}

// True when the target lies above the line: both ways are walked a step at a
// time, so the cost is the distance to the target and no line number is read.
bool isabove(const FileBlock& file, const LineRecord* line, const LineRecord* target) {
  const LineRecord* down = line;
  const LineRecord* up = line;
  while (down != nullptr || up != nullptr) {
    if (down == target) return false;
    if (up == target) return true;
    if (down != nullptr) down = down == file.endoffile ? nullptr : down->next;
    if (up != nullptr) up = up == file.topoffile ? nullptr : up->previous;
  }
  return false;
}

using CaseFn = void(std::string&);

// Changes the case of every line of the range, inside the ZONE columns. A
// line whose text stays the same is not stored again.
int changecase(std::string_view text, int& position, FileBlock& file, Message& message, CaseFn* convert) {
  if (refusereadonly(file, message)) return kReadOnlyRc;
  LineRecord* first = startline(file);
  LineRecord* target = nullptr;
  if (const int code = gettarget(text, position, file, first, target, true, message); code != rc::kOk) return code;
  LineRecord* from = first;
  LineRecord* stop = target;
  // A target above the start: the lines after it, up to the start itself.
  if (isabove(file, first, target)) {
    from = target->next;
    stop = first->next;
  }
  const auto left = static_cast<std::size_t>(std::max<int>(file.zoneleft, 1) - 1);
  const auto right = static_cast<std::size_t>(std::max<int>(file.zoneright, 0));
  std::string work;
  for (LineRecord* line = from; line != stop && line != file.endoffile; line = line->next) {
    if (issentinel(file, line)) continue;
    const std::string_view current = line->text();
    const std::size_t end = std::min(right, current.size());
    if (end <= left) continue;
    work.assign(current);
    std::string zone = work.substr(left, end - left);
    convert(zone);
    work.replace(left, zone.size(), zone);
    if (work == current) continue;
    if (replaceline(file, work, line, message) != rc::kOk) return rc::kNoMemory;
    file.countchange();
  }
  return rc::kOk;
}

}  // namespace

int overlaycommand(Editor& editor, std::string_view text, int& position, FileBlock*& current, Message& message) {
  FileBlock& file = *current;
  clampposition(text, position);
  // Exactly one blank separates the word from the text.
  if (static_cast<std::size_t>(position) < text.size() && text[position] == ' ') ++position;
  std::string operand(text.substr(static_cast<std::size_t>(position)));
  position = static_cast<int>(text.size());
  if (operand.empty()) return rc::kOk;
  if (refusereadonly(file, message)) return kReadOnlyRc;

  const int tab = file.tabcount > 0 ? file.tabstops[0] : 1;
  if (tab > 1) operand.insert(0, static_cast<std::size_t>(tab - 1), ' ');
  if (operand.size() > kLineMax) operand.resize(kLineMax);
  const auto trunc = static_cast<std::size_t>(std::max<int>(file.trunc, 0));
  if (operand.size() > trunc) {
    postinfo(editor, "Truncated");
    operand.resize(trunc);
  }

  LineRecord* line = startline(file);
  if (issentinel(file, line)) return rc::kOk;
  std::string work(line->text());
  overlay(work, operand);
  if (!file.casemixed) upcase(work);
  // Compared as it would be stored: without trailing blanks.
  cuttrailingblanks(work);
  if (work.empty()) work.assign(1, ' ');
  if (work == line->text()) return rc::kOk;
  if (replaceline(file, work, line, message) != rc::kOk) return rc::kNoMemory;
  file.countchange();
  return rc::kOk;
}

int uppercascommand(Editor&, std::string_view text, int& position, FileBlock*& current, Message& message) {
  return changecase(text, position, *current, message, upcase);
}

int lowercascommand(Editor&, std::string_view text, int& position, FileBlock*& current, Message& message) {
  return changecase(text, position, *current, message, lowcase);
}

}  // namespace ostrel
