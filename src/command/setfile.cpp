// SET for the current file's own settings.
#include <algorithm>
#include <array>
#include <cstdio>

#include "core/counts.h"
#include "core/returncodes.h"
#include "command/set.h"
#include "files/filenames.h"
#include "files/recoveryjournal.h"
#include "command/setoperands.h"
#include "devices/messages.h"
#include "core/editor.h"
#include "store/fileblock.h"
#include "store/turnlog.h"

namespace ostrel {

namespace {

// Highest column accepted for truncation, the verify range and tab stops, and the value "*" stands
// for in SET TRUNC and as the verify end.
constexpr int kColumnMax = 511;

// The last number of each row is the code nextkeyword returns; the handlers below turn 1 into
// true.
constexpr CommandEntry kCaseWords[] = {{"MIXED", 1, 1}, {"UPPER", 1, 0}};
constexpr CommandEntry kTargetCaseWords[] = {{"RESPECT", 1, 0}, {"IGNORE", 1, 1}};

// A column operand where "*" stands for a given column.
int getcolumn(int& value, int star, std::string_view text, int& position, Message& message) {
  // The star has to be noticed before getcount moves position past it. The count read for a star
  // is then replaced by the column the caller chose.
  const bool isstar = atstar(text, position);
  const int result = getcount(value, text, position, message);
  if (result == rc::kOk && isstar) value = star;
  return result;
}

// The setting is written only after the word is recognised, so callers can pass a field of the
// file directly and a refusal leaves it alone.
int seton(bool& setting, const char* refusal, std::string_view text, int& position, Message& message) {
  const int code = nextkeyword(kOnOffWords, text, position);
  if (code == kNoMatch) {
    message = refusal;
    return rc::kInvalid;
  }
  setting = code == 1;
  return rc::kOk;
}

}  // namespace

int setcase(Editor&, std::string_view text, int& position, FileBlock*& current, Message& message) {
  const int mixed = nextkeyword(kCaseWords, text, position);
  if (mixed == kNoMatch) {
    message = "Case must be set to Upper or Mixed";
    return rc::kInvalid;
  }
  current->casemixed = mixed == 1;
  // The second word is optional; without it caseignore keeps its value.
  if (onlyblanksleft(text, position)) return rc::kOk;
  const int ignore = nextkeyword(kTargetCaseWords, text, position);
  if (ignore == kNoMatch) {
    message = "Case must be set to Respect or Ignore";
    return rc::kInvalid;
  }
  current->caseignore = ignore == 1;
  return rc::kOk;
}

// Sets the truncation column and keeps the zone inside it. Files rely on left zone <= right zone
// <= truncation column, the same rule setzone checks from its side.
int settrunc(Editor& editor, std::string_view text, int& position, FileBlock*& current, Message& message) {
  if (onlyblanksleft(text, position)) {
    message = "No truncation value supplied";
    return rc::kInvalid;
  }
  int column = 0;
  if (const int result = getcolumn(column, kColumnMax, text, position, message); result != rc::kOk) {
    return result;
  }
  if (column < 1 || column > kColumnMax) {
    message = "Truncation value out of range (1-255)";
    return rc::kInvalid;
  }
  FileBlock& file = *current;
  file.trunc = static_cast<int16_t>(column);
  // Narrowing pulls the right zone in first, then the left one if it now lies beyond the right.
  // With zone 10 to 80, a truncation of 5 gives zone 5 to 5. A wider truncation column does not
  // widen the zone.
  if (file.zoneright > column) {
    file.zoneright = static_cast<int16_t>(column);
    postinfo(editor, "Zone(s) adjusted to truncation column");
    if (file.zoneleft > file.zoneright) file.zoneleft = file.zoneright;
  }
  return rc::kOk;
}

// Needs both columns. "*" means column 1 on the left and the truncation column on the right, so
// with truncation at 80 the operands "5 *" give zone 5 to 80.
int setzone(Editor&, std::string_view text, int& position, FileBlock*& current, Message& message) {
  FileBlock& file = *current;
  if (onlyblanksleft(text, position)) {
    message = "No zone supplied";
    return rc::kInvalid;
  }
  int left = 0;
  if (const int result = getcolumn(left, 1, text, position, message); result != rc::kOk) return result;
  if (onlyblanksleft(text, position)) {
    message = "Right zone not supplied";
    return rc::kInvalid;
  }
  int right = 0;
  if (const int result = getcolumn(right, file.trunc, text, position, message); result != rc::kOk) {
    return result;
  }
  // The order of the tests decides which message appears. With truncation at 80, "90 85" is
  // refused for its reversed order and "90 95" for a left zone beyond truncation. Neither zone
  // field is written until every test has passed.
  if (left < 1 || left > kColumnMax + 1) {
    message = "Left zone out of range";
  } else if (right < left) {
    message = "Left zone cannot be to the right of right zone";
  } else if (left > file.trunc) {
    message = "Left zone cannot be to the right of truncation column";
  } else if (right > file.trunc) {
    message = "Right zone cannot be to the right of truncation column";
  } else {
    file.zoneleft = static_cast<int16_t>(left);
    file.zoneright = static_cast<int16_t>(right);
    return rc::kOk;
  }
  return rc::kInvalid;
}

int setverify(Editor&, std::string_view text, int& position, FileBlock*& current, Message& message) {
  const int start = position;
  // An ON or OFF in front of the columns is read and skipped, and alone it succeeds without
  // changing a setting. Any other first word is given back by restoring position, so it can be
  // read as a column.
  const bool onoff = nextkeyword(kOnOffWords, text, position) != kNoMatch;
  if (!onoff) position = start;
  if (onlyblanksleft(text, position)) {
    if (onoff) return rc::kOk;
    message = "No verify supplied";
    return rc::kInvalid;
  }
  int first = 0;
  if (const int result = getcolumn(first, 1, text, position, message); result != rc::kOk) return result;
  if (onlyblanksleft(text, position)) {
    message = "Verify end not supplied";
    return rc::kInvalid;
  }
  int last = 0;
  if (const int result = getcolumn(last, kColumnMax, text, position, message); result != rc::kOk) {
    return result;
  }
  if (first < 1 || first > kColumnMax) {
    message = "Verify start out of range";
  } else if (last < first) {
    message = "Verify start cannot be greater than verify end";
  } else if (last > kColumnMax) {
    message = "Verify end out of range";
  } else {
    current->verifystart = static_cast<int16_t>(first);
    current->verifyend = static_cast<int16_t>(last);
    // A new range starts unshifted; a shift left over from the old range would otherwise still
    // apply to the new columns.
    current->vershift = 0;
    return rc::kOk;
  }
  return rc::kInvalid;
}

int settabs(Editor&, std::string_view text, int& position, FileBlock*& current, Message& message) {
  // The stops are collected here and copied to the file only when the whole list is good, so a bad
  // value late in the line leaves the old tabs in place.
  std::array<int16_t, kMaxTabs> stops{};
  int count = 0;
  // Blanks after the last value add no stop.
  while (!onlyblanksleft(text, position)) {
    int column = 0;
    if (const int result = getcount(column, text, position, message); result != rc::kOk) return result;
    // Tested after a value is read and before it is stored: exactly kMaxTabs values fit, and one
    // more is refused without writing past the array.
    if (count == kMaxTabs) {
      message = "Too many tabs specified";
      return rc::kInvalid;
    }
    if (column < 1 || column > kColumnMax) {
      char buffer[80];
      std::snprintf(buffer, sizeof buffer, "Tab value \"%d\" is out of range (1-%d)", column, kColumnMax);
      message = buffer;
      return rc::kInvalid;
    }
    stops[static_cast<std::size_t>(count++)] = static_cast<int16_t>(column);
  }
  if (count == 0) {
    message = "You must specify at least one tab value";
    return rc::kInvalid;
  }
  // Only the filled part is sorted, since the unused zeros would otherwise move to the front. "20
  // 5 10" becomes 5, 10, 20 with a tabcount of 3. Duplicates stay, and entries of tabstops from
  // tabcount on keep old values, so readers must stop at tabcount.
  std::sort(stops.begin(), stops.begin() + count);
  std::copy(stops.begin(), stops.begin() + count, current->tabstops.begin());
  current->tabcount = static_cast<int16_t>(count);
  return rc::kOk;
}

// Takes OFF or a count above zero. Zero is refused, so switching autosave off needs the word OFF.
int setautosave(Editor&, std::string_view text, int& position, FileBlock*& current, Message& message) {
  const int start = position;
  if (nextword(text, position) == "OFF") {
    current->autosaveinterval = kAutosaveOff;
    return rc::kOk;
  }
  // The word was not OFF, so it is read again from its start, this time as a number.
  position = start;
  int interval = 0;
  if (const int result = getcount(interval, text, position, message); result != rc::kOk) return result;
  if (interval <= 0) {
    message = "AUTOSAVE value must be greater than zero";
    return rc::kInvalid;
  }
  current->autosaveinterval = static_cast<int16_t>(interval);
  return rc::kOk;
}

int setalt(Editor&, std::string_view text, int& position, FileBlock*& current, Message& message) {
  if (onlyblanksleft(text, position)) {
    message = "No ALT count supplied";
    return rc::kInvalid;
  }
  int sinceautosave = 0;
  if (const int result = getcount(sinceautosave, text, position, message); result != rc::kOk) {
    return result;
  }
  // The second count is optional and defaults to the present value: a lone 3 sets the changes
  // since autosave to 3 and leaves the changes since the last save. Both counts are read before
  // either is stored, so a bad second one changes neither.
  int sincesave = current->changessincesave;
  if (!onlyblanksleft(text, position)) {
    if (const int result = getcount(sincesave, text, position, message); result != rc::kOk) return result;
  }
  current->changessinceautosave = static_cast<int16_t>(sinceautosave);
  current->changessincesave = static_cast<int16_t>(sincesave);
  return rc::kOk;
}

int sethex(Editor&, std::string_view text, int& position, FileBlock*& current, Message& message) {
  return seton(current->hex, "HEX setting must be ON or OFF", text, position, message);
}

int setimage(Editor&, std::string_view text, int& position, FileBlock*& current, Message& message) {
  return seton(current->image, "IMage setting must be ON or OFF", text, position, message);
}

int setrewrite(Editor&, std::string_view text, int& position, FileBlock*& current, Message& message) {
  return seton(current->rewrite, "REWrite setting must be ON or OFF", text, position, message);
}

int setnumber(Editor&, std::string_view text, int& position, FileBlock*& current, Message& message) {
  return seton(current->number, "Number setting must be ON or OFF", text, position, message);
}

int setstream(Editor&, std::string_view text, int& position, FileBlock*& current, Message& message) {
  return seton(current->stream, "Stream setting must be ON or OFF", text, position, message);
}

int setwrap(Editor&, std::string_view text, int& position, FileBlock*& current, Message& message) {
  return seton(current->wrap, "Wrap setting must be ON or OFF", text, position, message);
}

int setreadonly(Editor& editor, std::string_view text, int& position, FileBlock*& current,
                Message& message) {
  // seton overwrites the field, so the old value has to be taken first. The warning is posted only
  // on a change from ON to OFF, not when OFF is repeated, and the command still succeeds.
  const bool was = current->readonly;
  const int result = seton(current->readonly, "Readonly setting must be ON or OFF", text, position, message);
  if (result == rc::kOk && was && !current->readonly) {
    posterror(editor, "WARNING: Read-only file now writable.");
  }
  return result;
}

}  // namespace ostrel

namespace ostrel {

// Renames the current file in memory, provided no other file in the ring has that name.
int setfname(Editor& editor, std::string_view text, int& position, FileBlock*& current, Message& message) {
  std::string name = nextword(text, position);
  if (name.empty()) {
    message = "No filename supplied";
    return rc::kInvalid;
  }
  // samedir and checkname come before the ring search, so names are compared in the form that
  // would be stored.
  samedir(name, *current);
  if (const int result = checkname(editor, name, message); result != rc::kOk) return result;
  for (const FileBlock* file = editor.ringhead.get(); file != nullptr; file = file->nextfile.get()) {
    // The current file is left out of the search, so giving it the name it already has is no
    // error; the test below then finds nothing to do.
    if (file != current && file->name == name) {
      message = "File " + name + " is already in memory";
      return rc::kInvalid;
    }
  }
  if (current->name != name) {
    // The order matters: the journal is dropped while the file still has its old name, and
    // turnwhole runs once the new name is in place.
    dropjournal(*current);
    current->name = name;
    turnwhole(*current);
  }
  return rc::kOk;
}

}  // namespace ostrel
