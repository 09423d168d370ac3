// Shifting lines left or right inside the columns from the left zone column
// to TRUNC: the text before the zone and the text beyond TRUNC keep their
// columns.
#include <algorithm>
#include <string>

#include "core/editor.h"
#include "core/returncodes.h"
#include "core/textcolumns.h"
#include "format/format.h"
#include "format/formatrange.h"
#include "store/fileblock.h"
#include "store/linestore.h"
#include "store/pieces.h"

namespace ostrel {

namespace {

constexpr int kShiftLimit = 512;
constexpr std::string_view kTooLarge = "Shift count too large";

enum class Direction { Left, Right };

// The line's text shifted by count; true in `cut` when a character other than
// a blank left the zone. A left shift larger than the zone empties the zone
// and keeps its width, so that the text beyond TRUNC stays in its columns.
//
// Columns are those the file's text shows. The zone holds the characters
// wholly inside it: a wide character across the left zone column or across
// TRUNC stays where it is, with the text outside. A wide character that the
// shift would cut in two leaves the zone whole, as the characters shifted out
// do, and a blank takes its other column, so that the rest of the zone still
// moves by exactly count columns.
std::string shifted(std::string_view text, const FileBlock& file, int count, Direction direction, bool keepblanks,
                    bool& cut) {
  const Encoding encoding = file.encoding;
  const int trunc = file.trunc;
  std::string line(text);
  padright(line, trunc, encoding);
  const int zonestart = std::clamp(file.zoneleft - 1, 0, trunc);
  const ByteRange inside = innerrange(line, zonestart, trunc, encoding);
  const std::string_view all(line);
  const std::string_view head = all.substr(0, inside.begin);
  const std::string_view zone = all.substr(inside.begin, inside.size());
  const std::string_view tail = all.substr(inside.end);
  const int width = textwidth(zone, encoding);
  const int moved = std::min(count, width);
  std::string result(head);
  std::string_view removed;
  if (direction == Direction::Left) {
    const std::size_t end = outerrange(zone, 0, moved, encoding).end;
    removed = zone.substr(0, end);
    result.append(static_cast<std::size_t>(textwidth(removed, encoding) - moved), ' ');
    result += zone.substr(end);
    result.append(static_cast<std::size_t>(moved), ' ');
  } else {
    const std::size_t begin = outerrange(zone, width - moved, width, encoding).begin;
    removed = zone.substr(begin);
    result.append(static_cast<std::size_t>(moved), ' ');
    result += zone.substr(0, begin);
    result.append(static_cast<std::size_t>(textwidth(removed, encoding) - moved), ' ');
  }
  cut = removed.find_first_not_of(' ') != std::string_view::npos;
  result += tail;
  // The blanks at the end of a piece that the next piece follows are inside the line on disk.
  if (!keepblanks) cuttrailingblanks(result);
  if (result.empty()) result.assign(1, ' ');
  return result;
}

bool keepsblanks(const LineRecord* line) { return line->linebreakkind() == LineBreak::Joined; }

// The first piece of a longer line from first to last that the shift would cut text out
// of, or none: looked for before any line changes, so that a refused shift changes nothing.
const LineRecord* piececut(const FileBlock& file, const LineRecord* first, const LineRecord* last, int count,
                           Direction direction) {
  if (!mayholdpieces(file)) return nullptr;
  for (const LineRecord* line = first; line != file.endoffile; line = line->next) {
    bool cut = false;
    if (ispiece(line)) (void)shifted(line->text(), file, count, direction, keepsblanks(line), cut);
    if (cut) return line;
    if (line == last) break;
  }
  return nullptr;
}

int shiftlines(FileBlock& file, FormatRange& range, FormatCursor& cursor, Message& message, AlterationFn* alteration,
               Direction direction) {
  const int count = std::max(range.count, 1);
  if (count >= kShiftLimit) {
    message = kTooLarge;
    return rc::kInvalid;
  }
  LineRecord* first = range.first;
  LineRecord* second = range.second != nullptr ? range.second : first;
  if (first == file.topoffile) first = first->next;
  if (first == nullptr || first == file.endoffile || second == file.topoffile || comesafter(file, first, second)) {
    return rc::kOk;
  }
  if (const LineRecord* piece = piececut(file, first, second, count, direction); piece != nullptr) {
    refusepiececut(piece, message);
    return kPieceCutRc;
  }
  cursor.line = first;
  cursor.column = -1;

  int code = rc::kOk;
  int truncated = 0;
  for (LineRecord* line = first; line != file.endoffile;) {
    const bool lastone = line == second;
    bool cut = false;
    std::string text = shifted(line->text(), file, count, direction, keepsblanks(line), cut);
    if (cut) ++truncated;
    if (text != line->text()) {
      const bool wascursor = line == cursor.line;
      const bool wasfirst = line == range.first;
      const bool wassecond = line == range.second;
      code = replaceline(file, text, line, message);
      if (code != 0) break;
      if (wascursor) cursor.line = line;
      if (wasfirst) range.first = line;
      if (wassecond) range.second = line;
    }
    if (lastone) break;
    line = line->next;
  }
  alteration(file);
  reporttruncated(file.editor, truncated);
  return code;
}

}  // namespace

int shiftleft(FileBlock& file, FormatRange& range, FormatCursor& cursor, Message& message, AlterationFn* alteration) {
  return shiftlines(file, range, cursor, message, alteration, Direction::Left);
}

int shiftright(FileBlock& file, FormatRange& range, FormatCursor& cursor, Message& message,
               AlterationFn* alteration) {
  return shiftlines(file, range, cursor, message, alteration, Direction::Right);
}

}  // namespace ostrel
