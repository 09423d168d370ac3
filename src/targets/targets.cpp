#include "targets/targets.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "core/counts.h"
#include "core/hexstrings.h"
#include "targets/points.h"
#include "core/returncodes.h"
#include "targets/textsearch.h"
#include "core/words.h"
#include "targets/zoneview.h"
#include "core/editor.h"
#include "store/fileblock.h"
#include "store/linenumbers.h"
#include "store/linerecord.h"

namespace ostrel {

namespace {

constexpr const char* kBadOperand = "Missing or unrecognized operand";

// A string operand: the text behind an optional "~", between delimiters.
struct StringOperand {
  std::string text;
  bool negated = false;
};

int readstring(std::string_view text, int& position, const FileBlock& file, StringOperand& operand,
               Message& message) {
  skipblanks(text, position);
  if (!atend(text, position) && text[position] == '~') {
    operand.negated = true;
    ++position;
  }
  char delimiter = ' ';
  if (delimstring(operand.text, delimiter, text, position, file.hex) != rc::kOk) {
    message = kBadOperand;
    return rc::kInvalid;
  }
  if (file.caseignore) upcase(operand.text);
  return rc::kOk;
}

// first is the match's column from 0; its length counts columns.
void notelastmatch(FileBlock& file, const LineRecord* line, int first, std::string_view pattern) {
  LastMatch& match = file.editor.command.lastmatch;
  match.line = linenumber(file, line);
  match.first = first;
  match.last = first + textwidth(pattern, file.encoding) - 1;
}

// Walks the lines between from and the sentinel in the direction, calling
// test on each one whose zone text is not empty; gives the first line for
// which test answers a zone index (or -2 for "no hit"), with that index.
template <typename Test>
LineRecord* searchlines(FileBlock& file, LineRecord* from, bool upward, int& index, Test test) {
  const bool ignorecase = file.caseignore;
  const int left = file.zoneleft;
  const int right = file.zoneright;
  const Encoding encoding = file.encoding;
  std::string upper;
  LineRecord* line = from;
  LineRecord* stop = upward ? file.topoffile : file.endoffile;
  if (line == stop) return nullptr;
  for (line = upward ? line->previous : line->next; line != nullptr && line != stop;
       line = upward ? line->previous : line->next) {
    const ZoneView zone = zoneview(line, left, right, encoding);
    if (zone.empty()) continue;
    if (ignorecase) {
      copyzone(upper, zone, true);
      index = test(ZoneView{upper, false, zone.offset});
    } else {
      index = test(zone);
    }
    if (index != -2) return line;
  }
  return nullptr;
}

// The first line in the direction whose zone text contains the string (or,
// negated, does not), with the index of the match (-1 when negated).
LineRecord* findstringline(FileBlock& file, LineRecord* from, bool upward,
                           const StringOperand& operand, int& index) {
  const std::string_view pattern = operand.text;
  const bool negated = operand.negated;
  const Encoding encoding = file.encoding;
  return searchlines(file, from, upward, index, [pattern, negated, encoding](const ZoneView& zone) {
    const int found = findinzone(pattern, zone, encoding);
    if (negated) return found < 0 ? -1 : -2;
    return found >= 0 ? found : -2;
  });
}

int stringtarget(FileBlock& file, LineRecord* from, bool upward, const StringOperand& operand,
                 LineRecord*& result, Message& message) {
  result = from;
  if (operand.text.empty()) return rc::kOk;
  int index = -1;
  LineRecord* found = findstringline(file, from, upward, operand, index);
  if (found == nullptr) {
    result = upward ? file.topoffile : file.endoffile;
    message = " Target \"";
    message += operand.text;
    message += "\" not found";
    return rc::kNotFound;
  }
  const std::string_view line = found->text();
  notelastmatch(file, found, zonecolumn(line, zoneview(found, file), file.zoneleft, index, file.encoding) - 1,
                operand.text);
  result = found;
  return rc::kOk;
}

// Count lines up or down from the line, stopping on the sentinel.
LineRecord* moveby(const FileBlock& file, LineRecord* line, int32_t count, bool upward) {
  // A count past the file's size reaches the sentinel from any line.
  if (count > file.size()) return upward ? file.topoffile : file.endoffile;
  // From a line whose number is at hand, a nearer known line may be a shorter way.
  if (numberathand(line)) {
    const int32_t number = linenumber(file, line);
    return linenumbered(file, upward ? number - count : number + count, line);
  }
  for (int32_t i = 0; i < count; ++i) {
    if (upward ? line == file.topoffile : line == file.endoffile) break;
    line = upward ? line->previous : line->next;
  }
  return line;
}

int resolvetarget(std::string_view text, int& position, FileBlock& file, LineRecord* from,
                  LineRecord*& result, bool twoway, Message& message) {
  skipblanks(text, position);
  bool upward = false;
  if (!atend(text, position) && text[position] == '+') {
    ++position;
  } else if (twoway && !atend(text, position) && text[position] == '-') {
    upward = true;
    ++position;
  }
  const int aftersign = position;
  skipblanks(text, position);

  bool absolute = false;
  const char next = atend(text, position) ? '\0' : text[position];
  if (!atend(text, position) && next == ':') {
    ++position;
    if (upward || atend(text, position)) {
      message = kBadOperand;
      return rc::kInvalid;
    }
    absolute = true;
  } else if (!atend(text, position) && next == '.') {
    ++position;
    return pointline(text, position, file, result, message);
  } else if (!atend(text, position) && !isdigit(next) && next != '*') {
    position = aftersign;
    StringOperand operand;
    if (const int code = readstring(text, position, file, operand, message); code != rc::kOk) {
      return code;
    }
    return stringtarget(file, from, upward, operand, result, message);
  }

  int32_t count = 1;
  if (const int code = getlcount(count, text, position, message); code != rc::kOk) return code;
  // ":n" counts from Top-of-File: line n, or End-of-File past the last line.
  result = absolute ? linenumbered(file, count, from) : moveby(file, from, count, upward);
  return rc::kOk;
}

int16_t clampcolumn(int column) {
  return static_cast<int16_t>(std::clamp(column, int{INT16_MIN}, int{INT16_MAX}));
}

// Searches the zone text of one line from the column pointer; the zone index
// of the hit or -1.
// The column (from 1) where the character under the column starts; a column
// past the end of the line is its own.
int pointerchar(std::string_view text, int column, Encoding encoding) {
  if (column < 1) return column;
  const std::size_t at = columnoffset(text, column - 1, encoding);
  return at < text.size() ? columnof(text, at, encoding) + 1 : column;
}

// In a UTF-8 file the search starts at the character after the one under
// the pointer (rightward) or ends at the one before it (leftward), so a
// pointer on either half of a wide character stands on that character.
int searchinline(const FileBlock& file, const LineRecord* line, int pointer, bool leftward,
                 const StringOperand& operand, std::string& buffer) {
  const ZoneView zone = zoneview(line, file);
  copyzone(buffer, zone, file.caseignore);
  const int left = file.zoneleft;
  const Encoding encoding = file.encoding;
  const bool bytes = encoding == Encoding::Bytes;
  int index = -1;
  if (leftward) {
    const int start = bytes ? pointer - left - 1 : zoneindex(line->text(), zone, pointerchar(line->text(), pointer, encoding), encoding) - 1;
    if (start < 0) return -1;
    index = operand.negated ? skipback(operand.text, buffer, start, encoding)
                            : findback(operand.text, buffer, start, encoding);
  } else {
    const int start = bytes ? std::max(pointer - left + 1, 0) : zoneindex(line->text(), zone, pointer + 1, encoding);
    index = operand.negated ? skipfwd(operand.text, buffer, start, encoding)
                            : findfwd(operand.text, buffer, start, encoding);
  }
  // A column outside the zone text is no hit (a skip over a pattern longer
  // than the text answers its own start column).
  if (index < 0 || static_cast<std::size_t>(index) >= buffer.size()) return -1;
  return index;
}

int stringcoltarget(FileBlock& file, LineRecord* line, LineRecord*& result, bool leftward,
                    const StringOperand& operand, Message& message) {
  const int left = file.zoneleft;
  if (operand.text.empty()) {
    file.columnpointer = clampcolumn(file.columnpointer + (leftward ? -1 : 1));
    return rc::kOk;
  }
  std::string buffer;
  LineRecord* hitline = line;
  int index = searchinline(file, line, file.columnpointer, leftward, operand, buffer);
  if (index < 0 && file.stream) {
    // Before the zone (rightward) or after it (leftward) of each further line.
    const int pointer = leftward ? file.zoneright + 1 : left - 1;
    if (operand.negated) {
      const LineRecord* stop = leftward ? file.topoffile : file.endoffile;
      while (index < 0 && hitline != stop) {
        hitline = leftward ? hitline->previous : hitline->next;
        if (hitline != stop) index = searchinline(file, hitline, pointer, leftward, operand, buffer);
      }
    } else {
      int found = -1;
      hitline = findstringline(file, line, leftward, operand, found);
      if (hitline != nullptr) index = searchinline(file, hitline, pointer, leftward, operand, buffer);
    }
  }
  if (index < 0) {
    message = " Column target \"";
    message += operand.text;
    message += "\" not found";
    return rc::kNotFound;
  }
  const int column = zonecolumn(hitline->text(), zoneview(hitline, file), left, index, file.encoding);
  file.columnpointer = clampcolumn(column);
  notelastmatch(file, hitline, column - 1, operand.text);
  result = hitline;
  return rc::kOk;
}

}  // namespace

int gettarget(std::string_view text, int& position, FileBlock& file, LineRecord* from,
              LineRecord*& result, bool twoway, Message& message) {
  if (from == nullptr) from = file.currentline;
  result = from;
  const int code = resolvetarget(text, position, file, from, result, twoway, message);
  if (code == rc::kOk && !twoway && linenumber(file, result) <= linenumber(file, from)) {
    message = "Target line does not follow current line";
    return rc::kNotFound;
  }
  return code;
}

int getcoltarget(std::string_view text, int& position, FileBlock& file, LineRecord* line,
                 LineRecord*& result, Message& message) {
  if (line == nullptr) line = file.currentline;
  result = line;
  skipblanks(text, position);
  bool leftward = false;
  if (!atend(text, position) && (text[position] == '-' || text[position] == '+')) {
    leftward = text[position] == '-';
    ++position;
  }
  const int aftersign = position;
  skipblanks(text, position);

  const char next = atend(text, position) ? '\0' : text[position];
  bool absolute = false;
  if (!atend(text, position) && next == ':') {
    ++position;
    if (leftward || atend(text, position)) {
      message = kBadOperand;
      return rc::kInvalid;
    }
    absolute = true;
  } else if (!atend(text, position) && !isdigit(next) && next != '*') {
    position = aftersign;
    StringOperand operand;
    if (const int code = readstring(text, position, file, operand, message); code != rc::kOk) {
      return code;
    }
    return stringcoltarget(file, line, result, leftward, operand, message);
  }

  skipblanks(text, position);
  const bool largest = !atend(text, position) && text[position] == '*';
  int count = 1;
  if (const int code = getcount(count, text, position, message); code != rc::kOk) return code;
  if (absolute) file.columnpointer = clampcolumn(file.zoneleft - 1);
  if (largest) {
    file.columnpointer = clampcolumn(leftward ? file.zoneleft - 1 : file.zoneright + 1);
  } else {
    file.columnpointer = clampcolumn(file.columnpointer + (leftward ? -count : count));
  }
  return rc::kOk;
}

}  // namespace ostrel
