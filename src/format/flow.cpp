// Flowing a block into lines that fit the margins, and justifying the flowed
// lines to the right margin.
#include <algorithm>
#include <string>
#include <vector>

#include "core/editor.h"
#include "core/returncodes.h"
#include "core/textcolumns.h"
#include "format/format.h"
#include "format/formatrange.h"
#include "screen/drawgeometry.h"
#include "screen/margins.h"
#include "store/fileblock.h"
#include "store/linestore.h"

namespace ostrel {

namespace {

constexpr std::string_view kFlowing = " Flowing...";
constexpr std::string_view kJustifying = " Justifying...";
constexpr std::string_view kCannotAdd = "Unable to add line to file";

// The new lines of a flow, added one after the other in front of the old
// block.
class FlowOutput {
 public:
  FlowOutput(FileBlock& file, LineRecord* insertion, std::string indent)
      : file_(file), insertion_(insertion), indent_(std::move(indent)) {}

  bool add(std::string_view piece) {
    std::string text = indent_;
    text += piece;
    LineRecord* added = addline(file_, insertion_, text);
    if (added == nullptr) return false;
    insertion_ = added;
    if (first_ == nullptr) first_ = added;
    last_ = added;
    return true;
  }
  LineRecord* first() const { return first_; }
  LineRecord* last() const { return last_; }

 private:
  FileBlock& file_;
  LineRecord* insertion_;
  std::string indent_;
  LineRecord* first_ = nullptr;
  LineRecord* last_ = nullptr;
};

// The words of the lines from first to last (never past End-of-File), with
// single blanks between them, cut into pieces of at most `width` columns: at
// the last blank when the piece holds one, else after `width` columns. A word
// that would end exactly at the width's last column goes to the next piece.
// The text is taken a character at a time (a character with its combining
// marks, as wide as it shows): a wide character that would pass the width
// goes to the next piece whole, so no piece is wider than the width (but for
// a width of one column, where a wide character stands alone). False when a
// piece could not be added.
bool flowwords(const FileBlock& file, LineRecord* first, LineRecord* last, int width, FlowOutput& output) {
  const Encoding encoding = file.encoding;
  std::string piece;
  int piecewidth = 0;
  std::ptrdiff_t lastblank = -1;  // the byte offset of the piece's last blank
  for (LineRecord* line = first; line != nullptr && line != file.endoffile; line = line->next) {
    std::string text(line->text());
    // The line end is a word break, unless the line is full.
    if (textwidth(text, encoding) <= kLongestLine - 1) text.push_back(' ');
    bool previousblank = true;
    for (std::size_t at = 0; at < text.size();) {
      const TextChar c = charat(text, at, encoding);
      at = c.end();
      const bool blank = c.length == 1 && text[c.start] == ' ';
      if (blank && previousblank) continue;
      previousblank = blank;
      // A blank never starts a piece: after a word cut at the width, the
      // blank that ended it would stand in front of the next line.
      if (blank && piece.empty()) continue;
      piece.append(text, c.start, c.length);
      piecewidth += c.width;
      if (blank) lastblank = static_cast<std::ptrdiff_t>(piece.size()) - 1;
      while (piecewidth >= width) {
        std::size_t take = lastblank >= 0 ? static_cast<std::size_t>(lastblank) + 1 : fitbytes(piece, width, encoding);
        if (take == 0) take = charat(piece, 0, encoding).length;
        const std::string_view full = std::string_view(piece).substr(0, take);
        if (!output.add(full)) return false;
        piecewidth -= textwidth(full, encoding);
        piece.erase(0, take);
        lastblank = -1;
      }
    }
    if (line == last) break;
  }
  cuttrailingblanks(piece);
  return piece.empty() || output.add(piece);
}

// The right margin and the left column of justification (both from 1).
void justifymargins(const FileBlock& file, const LogicalScreen* screen, int& right, int& left) {
  if (file.zoneleft == 1 && file.zoneright == kLongestLine) {
    const bool verifydefault = file.verifystart == 1 && file.verifyend == kLongestLine;
    right = verifydefault ? textwidth(screen) : file.verifyend;
    const int start = file.verifystart + file.vershift;
    left = start > 1 ? start : 1;
  } else {
    right = file.zoneright;
    left = file.zoneleft;
  }
  right = std::min(right, kLongestLine);
}

// Spreads the line to end at the right margin: the extra blanks go into the
// gaps between words from the left column on, one more to each of the first
// half and the last half of the remainder's gaps. Lengths and the left column
// count the columns the text shows. False when nothing changes.
bool justifytext(std::string& text, int right, int left, Encoding encoding) {
  const int length = textwidth(text, encoding);
  if (length >= right) return false;
  const std::size_t from = columnoffset(text, std::max(left - 1, 0), encoding);
  std::vector<std::size_t> gaps;  // where each gap between two words begins
  for (std::size_t i = from + 1; i < text.size(); ++i) {
    if (text[i] == ' ' && text[i - 1] != ' ') gaps.push_back(i);
  }
  if (gaps.empty()) return false;
  const int count = static_cast<int>(gaps.size());
  const int extra = right - length;
  const int each = extra / count;
  const int remainder = extra % count;
  const int front = remainder / 2;
  const int back = remainder - front;
  // From the last gap back, so that the earlier positions stay right.
  for (int g = count - 1; g >= 0; --g) {
    const int more = each + ((g < front || g >= count - back) ? 1 : 0);
    text.insert(gaps[static_cast<std::size_t>(g)], static_cast<std::size_t>(more), ' ');
  }
  return true;
}

}  // namespace

int textflow(FileBlock& file, FormatRange& range, FormatCursor& cursor, Message& message, AlterationFn* alteration) {
  LineRecord* first = range.first;
  if (first == nullptr) return rc::kOk;
  if (first == file.topoffile) {
    first = first->next;
    range.first = first;
  }
  LineRecord* last = range.second;
  if (last == nullptr || last == file.endoffile) last = file.endoffile->previous;
  if (first == file.endoffile || last == file.topoffile || comesafter(file, first, last)) return rc::kOk;

  std::string indent;
  const int width = powermargins(file, rangescreen(file, range), indent);
  showstatus(file.editor, kFlowing);

  FlowOutput output(file, first->previous, std::move(indent));
  const bool added = flowwords(file, first, last, width, output);
  LineRecord* const after = last->next;
  if (!added) {
    // The old lines stay; the new ones added so far stay in front of them.
    if (output.first() != nullptr) alteration(file);
    message = kCannotAdd;
    return rc::kNoMemory;
  }
  deletelines(file, first, after);
  alteration(file);
  range.first = output.first() != nullptr ? output.first() : after;
  range.second = output.last() != nullptr ? output.last() : after;
  cursor.line = range.first;
  cursor.column = -1;
  return rc::kOk;
}

int textjustify(FileBlock& file, FormatRange& range, FormatCursor& cursor, Message& message,
                AlterationFn* alteration) {
  const int flowed = textflow(file, range, cursor, message, alteration);
  if (flowed != rc::kOk || range.first == nullptr) return flowed;
  int right = 0;
  int left = 1;
  justifymargins(file, rangescreen(file, range), right, left);
  showstatus(file.editor, kJustifying);

  // Every new line but the last; a line that is replaced keeps the range's
  // and the cursor's references on it.
  for (LineRecord* line = range.first; line != range.second && line != file.endoffile;) {
    std::string text(line->text());
    if (justifytext(text, right, left, file.encoding)) {
      const bool wasfirst = line == range.first;
      if (const int code = replaceline(file, text, line, message); code != 0) return code;
      if (wasfirst) {
        range.first = line;
        cursor.line = line;
      }
    }
    line = line->next;
  }
  return rc::kOk;
}

}  // namespace ostrel
