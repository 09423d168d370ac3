/*
 * Paging sets the file's current line from the lines the screen shows; where that is not possible,
 * or for HALF, it builds a NEXT or UP command with a count and runs it. Shifting changes only
 * VERSHIFT: shiftview reads the count and stores what the command's own lambda makes of it. The
 * first column shown is the verify start plus that shift.
 */
#include "edit/viewcommands.h"

#include <string>

#include "core/counts.h"
#include "core/returncodes.h"
#include "core/words.h"
#include "devices/keyboard.h"
#include "edit/movecommands.h"
#include "edit/pagewalk.h"
#include "screen/logicalscreen.h"
#include "devices/messagedevices.h"
#include "core/editor.h"
#include "store/fileblock.h"

namespace ostrel {

namespace {

// One past the last column a line can have: the first column shown never
// goes beyond it.
constexpr int kColumnLimit = 512;

enum class Direction { Forward, Backward };

// The lines a count move takes: the file area's height less the context
// lines, halved for HALF.
int pagecount(const Editor& editor, const FileBlock& file, const LogicalScreen* screen, bool half) {
  const int height = screen != nullptr ? screen->bottomrow - screen->toprow : messagelastrow(editor);
  // With a height of 24 this is 21, with DSPF on 20, and for HALF 10. The floor of 1 below keeps a
  // very low screen moving.
  int count = height - 3;
  if (file.dspf > 0) --count;
  if (half) count /= 2;
  return count < 1 ? 1 : count;
}

int page(Editor& editor, std::string_view text, int& position, FileBlock*& current, Message& message,
         Direction direction) {
  FileBlock& file = *current;
  // Case does not matter, and another word is not refused: it pages in full.
  const bool half = upcased(nextword(text, position)) == "HALF";
  const LogicalScreen* screen = screenof(file.screenchain);
  if (!half && screen != nullptr) {
    if (direction == Direction::Forward) {
      // When no shown line is found, control drops to the move by count below, as it does without
      // a screen.
      if (LineRecord* last = shownlastline(*screen, file); last != nullptr) {
        file.currentline = forwardwalk(*screen, last);
        return rc::kOk;
      }
    } else if (LineRecord* first = shownfirstline(*screen, file); first != nullptr) {
      file.currentline = backwardwalk(*screen, first);
      return rc::kOk;
    }
  }
  const std::string count = std::to_string(pagecount(editor, file, screen, half));
  if (direction == Direction::Forward) {
    const std::string command = "NEXT " + count;
    // The index just behind "NEXT ", where the count begins; for "UP " it is 3.
    int at = 5;
    return downcommand(editor, command, at, current, message);
  }
  const std::string command = "UP " + count;
  int at = 3;
  return upcommand(editor, command, at, current, message);
}

}  // namespace

int forwardcommand(Editor& editor, std::string_view text, int& position, FileBlock*& current,
                   Message& message) {
  return page(editor, text, position, current, message, Direction::Forward);
}

int backwardcommand(Editor& editor, std::string_view text, int& position, FileBlock*& current,
                    Message& message) {
  return page(editor, text, position, current, message, Direction::Backward);
}

namespace {

// The count of RIGHT or LEFT read, and the file's VERSHIFT set to what
// `shifted` makes of it from the verify start and the shift in effect.
template <class Shift>
int shiftview(FileBlock& file, std::string_view text, int& position, Message& message, Shift shifted) {
  int count = 1;
  // A bad count returns here and leaves the shift as it was.
  if (const int code = getcount(count, text, position, message); code != rc::kOk) return code;
  file.vershift = static_cast<int16_t>(shifted(count, file.verifystart, file.vershift));
  return rc::kOk;
}

}  // namespace

int rightcommand(Editor& editor, std::string_view text, int& position, FileBlock*& current, Message& message) {
  // A count of 0 takes the shift back to 0, and the largest count goes to the limit without the
  // alarm. From start 1 and shift 500, RIGHT 20 would show column 521 first, so the alarm sounds
  // and the shift becomes 511, which shows column 512.
  return shiftview(*current, text, position, message, [&editor](int count, int start, int shift) {
    if (count == 0) return 0;
    if (count == kLargestCount) return kColumnLimit - start;
    shift += count;
    if (start + shift > kColumnLimit) {
      beep(editor);
      shift = kColumnLimit - start;
    }
    return shift;
  });
}

int leftcommand(Editor& editor, std::string_view text, int& position, FileBlock*& current, Message& message) {
  // The shift may go negative when the verify start lies beyond 1: from start 10 and shift 0, LEFT
  // 20 sounds the alarm and stops at -9, which shows column 1. The largest count returns to the
  // verify start, not to column 1.
  return shiftview(*current, text, position, message, [&editor](int count, int start, int shift) {
    if (count == 0 || count == kLargestCount) return 0;
    shift -= count;
    if (start + shift <= 0) {
      beep(editor);
      shift = 1 - start;
    }
    return shift;
  });
}

}  // namespace ostrel
