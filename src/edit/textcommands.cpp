#include "edit/textcommands.h"

#include <algorithm>
#include <string>

#include "targets/targets.h"
#include "core/editor.h"
#include "core/returncodes.h"
#include "core/textcolumns.h"
#include "core/words.h"
#include "devices/messages.h"
#include "store/readonly.h"
#include "store/fileblock.h"
#include "store/linerecord.h"
#include "store/linestore.h"
#include "store/pieces.h"

namespace ostrel {

namespace {

constexpr std::size_t kLineMax = 511;

// The line these commands start on: the current line, the first line on
// Top-of-File, the last on End-of-File (a sentinel only in an empty file).
LineRecord* startline(const FileBlock& file) {
  if (file.currentline == file.topoffile) return file.topoffile->next;
  if (file.currentline == file.endoffile) return file.endoffile->previous;
  return file.currentline;
}

// The text laid over a UTF-8 line, a character of the text over as many
// columns as it is wide: the line's characters that it touches go (a wide
// one whole, blanks keeping the columns of its other half).
void overlaycolumns(std::string& line, std::string_view text) {
  constexpr Encoding kUtf8 = Encoding::Utf8;
  padright(line, textwidth(text, kUtf8), kUtf8);
  int column = 0;
  for (std::size_t used = 0; used < text.size();) {
    const TextChar c = charat(text, used, kUtf8);
    std::string_view piece = text.substr(c.start, c.length);
    used = c.end();
    if (piece == " ") {
      ++column;
      continue;
    }
    if (piece == "_") piece = " ";
    const ByteRange taken = outerrange(line, column, column + c.width, kUtf8);
    const int first = columnof(line, taken.begin, kUtf8);
    const int last = taken.end < line.size() ? columnof(line, taken.end, kUtf8) : textwidth(line, kUtf8);
    std::string put(static_cast<std::size_t>(std::max(column - first, 0)), ' ');
    put += piece;
    put.append(static_cast<std::size_t>(std::max(last - column - c.width, 0)), ' ');
    line.replace(taken.begin, taken.size(), put);
    column += c.width;
  }
}

// The text laid over a line: a blank keeps the line's character (a blank
// where the line is shorter), "_" puts a blank, anything else replaces.
void overlay(std::string& line, std::string_view text, Encoding encoding) {
  if (encoding == Encoding::Utf8 && !(isascii(line) && isascii(text))) {
    overlaycolumns(line, text);
    return;
  }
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
  if (refusereadonly(file, message)) return rc::kReadOnly;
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
  const int leftcolumn = std::max<int>(file.zoneleft, 1) - 1;
  const int rightcolumn = std::max<int>(file.zoneright, 0);
  std::string work;
  for (LineRecord* line = from; line != stop && line != file.endoffile; line = line->next) {
    if (issentinel(file, line)) continue;
    const std::string_view current = line->text();
    // The characters wholly inside the zone (bytes or ASCII: its columns).
    const ByteRange inside = innerrange(current, leftcolumn, rightcolumn, file.encoding);
    const std::size_t left = inside.begin;
    const std::size_t end = inside.end;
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
  if (refusereadonly(file, message)) return rc::kReadOnly;

  const int tab = file.tabcount > 0 ? file.tabstops[0] : 1;
  if (tab > 1) operand.insert(0, static_cast<std::size_t>(tab - 1), ' ');
  // The text is cut between characters, at the columns a line may have.
  const Encoding encoding = file.encoding;
  operand.resize(fitbytes(operand, static_cast<int>(kLineMax), encoding));
  const int trunc = std::max<int>(file.trunc, 0);
  LineRecord* line = startline(file);
  if (textwidth(operand, encoding) > trunc) {
    if (!issentinel(file, line) && refusepiececut(line, message)) return kPieceCutRc;
    postinfo(editor, "Truncated");
    operand.resize(fitbytes(operand, trunc, encoding));
  }

  if (issentinel(file, line)) return rc::kOk;
  std::string work(line->text());
  overlay(work, operand, encoding);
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
