#include "edit/sortcommand.h"

#include <cassert>
#include <cstdint>
#include <memory>
#include <new>
#include <span>
#include <string>
#include <vector>

#include "targets/targets.h"
#include "core/counts.h"
#include "core/editor.h"
#include "core/returncodes.h"
#include "core/trymake.h"
#include "core/words.h"
#include "devices/display.h"
#include "devices/messages.h"
#include "prefix/savedpending.h"
#include "edit/columnsort.h"
#include "edit/radixsort.h"
#include "store/fileblock.h"
#include "store/linerecord.h"
#include "store/linenumbers.h"
#include "store/linestore.h"
#include "store/pieces.h"
#include "store/readonly.h"

namespace ostrel {

namespace {

constexpr int kPendingPrefix = 8;
constexpr int kNoColumns = 40;
// 63 pairs; reading stops there and later operands stay unread.
constexpr int kMaxColumns = 126;
constexpr int kLastColumn = 511;

constexpr std::string_view kNoColumnsText = "No sort columns supplied";

// The order word and the column pairs behind the target.
int readkey(std::string_view text, int& position, SortKey& key, Message& message) {
  // The word is read on a probe, so a column number found instead of an order letter is left for
  // the loop.
  int probe = position;
  const std::string word = nextword(text, probe);
  if (word == "A" || word == "a" || word == "D" || word == "d") {
    key.descending = word == "D" || word == "d";
    position = probe;
  }
  std::vector<int16_t> columns;
  for (;;) {
    skipblanks(text, position);
    if (atend(text, position) || columns.size() >= kMaxColumns) break;
    const bool largest = text[position] == '*';
    int column = 0;
    if (const int code = getcount(column, text, position, message); code != rc::kOk) return code;
    // An asterisk means the last column, whatever number getcount gave.
    if (largest) column = kLastColumn;
    if (column < 1 || column > kLastColumn) {
      message = "Sort column out of range (1-255)";
      return rc::kInvalid;
    }
    // Columns are typed from 1 and kept from 0, so 1 to 511 become 0 to 510.
    columns.push_back(static_cast<int16_t>(column - 1));
  }
  if (columns.empty()) {
    message = kNoColumnsText;
    return rc::kInvalid;
  }
  // The loop below reads in pairs, columns[i + 1] included, so the count must be even.
  if (columns.size() % 2 != 0) {
    message = "Odd number of sort columns";
    return rc::kInvalid;
  }
  for (std::size_t i = 0; i < columns.size(); i += 2) {
    if (columns[i + 1] < columns[i]) {
      message = "Sort columns out of order";
      return rc::kInvalid;
    }
    // 10 20 1 5 gives the ranges 9 to 19 and 0 to 4, the first most significant.
    key.ranges.emplace_back(columns[i], columns[i + 1]);
  }
  return rc::kOk;
}

}  // namespace

int sortcommand(Editor& editor, std::string_view text, int& position, FileBlock*& current,
                Message& message) {
  FileBlock& file = *current;
  if (refusereadonly(file, message)) return rc::kReadOnly;
  if (haspendingprefix(file)) {
    message = "Cannot sort. Pending prefix command.";
    return kPendingPrefix;
  }
  LineRecord* first = file.currentline == file.topoffile ? file.topoffile->next : file.currentline;
  LineRecord* stop = nullptr;
  if (const int code = gettarget(text, position, file, first, stop, false, message); code != rc::kOk) {
    return code;
  }
  skipblanks(text, position);
  if (atend(text, position)) {
    message = kNoColumnsText;
    return kNoColumns;
  }
  SortKey key;
  key.ignorecase = file.caseignore;
  if (const int code = readkey(text, position, key, message); code != rc::kOk) return code;

  progresstext(editor, "   Sorting...   ");
  showscreen(editor);
  // The target lies after the first line, so the range holds one line or more.
  const auto count = static_cast<std::size_t>(linenumber(file, stop) - linenumber(file, first));
  if (count < 2) return rc::kOk;

  // The references to the lines, and as many again for the passes to deal
  // into: 16 bytes a line. The half that does not end up holding the sorted
  // order goes before the lines are linked, so that an undo journal's 4 bytes
  // a line of the old order fit in what the sort took.
  std::unique_ptr<LineRecord*[]> inorder = trymakearray<LineRecord*>(count);
  std::unique_ptr<LineRecord*[]> dealt = inorder ? trymakearray<LineRecord*>(count) : nullptr;
  if (!dealt) {
    message = "Out of memory. Unable to sort lines";
    return rc::kNoMemory;
  }
  const std::span<LineRecord*> lines(inorder.get(), count);
  const std::span<LineRecord*> scratch(dealt.get(), count);
  const std::vector<PieceLink> links = piecelinks(file, first, stop);
  // From here until relinklines the lines carry their index in the run
  // instead of their numbers.
  const GatheredRun run = gatherlines(file, first, lines);
  assert(run.after == stop && "the numbers count the lines of the range");

  // UTF-8 text whose key columns are not its bytes takes the column sort.
  std::span<LineRecord*> sorted = lines;
  if (file.encoding == Encoding::Utf8 && !bytekeys(lines)) {
    try {
      columnsort(lines, key);
    } catch (const std::bad_alloc&) {
      linkinorder(file, run.numbers, run.before, run.after, lines, nullptr);  // back as they stood
      message = "Out of memory. Unable to sort lines";
      return rc::kNoMemory;
    }
  } else {
    sorted = radixsort(lines, scratch, key);
  }
  (sorted.data() == lines.data() ? dealt : inorder).reset();
  if (!relinklines(file, run, sorted)) posterror(editor, "Out of memory. The sort cannot be undone");
  file.currentline = sorted.front();
  const int code = partmovedpieces(file, links, message);
  file.countchange();
  file.countchange();
  return code == 0 ? rc::kOk : code;
}

}  // namespace ostrel
