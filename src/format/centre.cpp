// Centring lines between the margins.
#include <string>

#include "core/editor.h"
#include "core/returncodes.h"
#include "core/textcolumns.h"
#include "format/format.h"
#include "format/formatrange.h"
#include "screen/margins.h"
#include "store/fileblock.h"
#include "store/linestore.h"

namespace ostrel {

namespace {

constexpr std::string_view kCentering = " Centering...";

}  // namespace

// Strips each line's leading blanks and puts the margin indent and its own padding in front, so
// centring again starts afresh.
int textcentre(FileBlock& file, FormatRange& range, FormatCursor& cursor, Message& message,
               AlterationFn* alteration) {
  LineRecord* first = range.first;
  LineRecord* second = range.second != nullptr ? range.second : first;
  if (first == nullptr || second == file.topoffile || first == file.endoffile) return rc::kOk;
  if (first == file.topoffile) first = first->next;
  // Taken before any line is replaced, so the loop's bound and the cursor rest on a line the loop
  // never touches.
  LineRecord* const stop = second == file.endoffile ? second : second->next;

  std::string indent;
  const int width = powermargins(file, rangescreen(file, range), indent);
  showstatus(file.editor, kCentering);
  cursor.line = stop;
  cursor.column = -1;

  int code = rc::kOk;
  int stored = 0;
  for (LineRecord* line = first; line != stop && line != file.endoffile;) {
    const std::string_view text = line->text();
    const std::size_t start = text.find_first_not_of(' ');
    const std::string_view words = start == std::string_view::npos ? std::string_view() : text.substr(start);
    const int length = textwidth(words, file.encoding);  // in the columns it shows
    // Just under half the spare columns go in front: width 20 and length 5 give (20 - 5 - 1) / 2 =
    // 7, leaving 8 behind. Text that fills the width starts at the indent.
    const int blanks = length < width ? (width - length - 1) / 2 : 0;
    std::string centred = indent;
    centred.append(static_cast<std::size_t>(blanks), ' ');
    centred += words;
    // Noted before the call, because replaceline may leave another record in line, which the range
    // must then follow.
    const bool wasfirst = line == range.first;
    const bool wassecond = line == range.second;
    code = replaceline(file, centred, line, message);
    if (code != 0) break;
    if (wasfirst) range.first = line;
    if (wassecond) range.second = line;
    ++stored;
    line = line->next;
  }
  // Also reached after a failed replacement, so the lines already stored are still reported.
  if (stored > 0) alteration(file);
  return code;
}

}  // namespace ostrel
