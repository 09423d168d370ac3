// Shifting lines left or right inside the columns from the left zone column
// to TRUNC: the text before the zone and the text beyond TRUNC keep their
// columns.
#include <algorithm>
#include <string>

#include "core/editor.h"
#include "core/returncodes.h"
#include "core/stringedits.h"
#include "format/format.h"
#include "format/formatrange.h"
#include "store/fileblock.h"
#include "store/linestore.h"

namespace ostrel {

namespace {

constexpr int kShiftLimit = 512;
constexpr std::string_view kTooLarge = "Shift count too large";

enum class Direction { Left, Right };

// The line's text shifted by count; true in `cut` when a character other than
// a blank left the zone. A left shift larger than the zone empties the zone
// and keeps its width, so that the text beyond TRUNC stays in its columns.
std::string shifted(std::string_view text, const FileBlock& file, int count, Direction direction, bool& cut) {
  std::string head;
  std::string tail;
  splitat(text, file.trunc, head, tail);
  const std::size_t zonestart = static_cast<std::size_t>(std::clamp(file.zoneleft - 1, 0, static_cast<int>(file.trunc)));
  std::string zone = head.substr(zonestart);
  head.erase(zonestart);
  const std::size_t moved = std::min(static_cast<std::size_t>(count), zone.size());
  std::string removed;
  if (direction == Direction::Left) {
    removed = zone.substr(0, moved);
    zone.erase(0, moved);
    zone.append(moved, ' ');
  } else {
    removed = zone.substr(zone.size() - moved);
    zone.erase(zone.size() - moved);
    zone.insert(0, moved, ' ');
  }
  cut = removed.find_first_not_of(' ') != std::string::npos;
  std::string result = head + zone + tail;
  cuttrailingblanks(result);
  if (result.empty()) result.assign(1, ' ');
  return result;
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
  cursor.line = first;
  cursor.column = -1;

  int code = rc::kOk;
  int truncated = 0;
  for (LineRecord* line = first; line != file.endoffile;) {
    const bool lastone = line == second;
    bool cut = false;
    std::string text = shifted(line->text(), file, count, direction, cut);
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
