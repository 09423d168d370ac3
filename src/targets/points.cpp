/*
 * Keeps a file's named lines in two parallel tables of the file block, names in pointnames and
 * lines in marks, joined by slot number. A slot whose line is null counts as free even if its name
 * is still there, so a name found by findpoint needs its line checked as well. Both ways of naming
 * a line check the name first, settle an existing holder, then take the lowest free slot.
 */
#include "targets/points.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "core/returncodes.h"
#include "core/words.h"
#include "devices/messages.h"
#include "store/fileblock.h"

namespace ostrel {

namespace {

// The marks array also holds the saved pending command's lines, so a point's slot number is
// shifted by kFirstPointSlot.
LineRecord*& slotline(FileBlock& file, int slot) { return file.marks[kFirstPointSlot + slot]; }

void setname(FileBlock& file, int slot, std::string_view name) {
  std::array<char, 9>& field = file.pointnames[static_cast<std::size_t>(slot)];
  // Clearing all nine bytes first leaves no tail of a longer old name, and the ninth stays zero
  // because at most eight are copied.
  field.fill('\0');
  std::memcpy(field.data(), name.data(), std::min(name.size(), kPointNameMax));
}

void freeslot(FileBlock& file, int slot) {
  setname(file, slot, " ");
  slotline(file, slot) = nullptr;
}

int firstfreeslot(const FileBlock& file) {
  for (int slot = 0; slot < kPointSlots; ++slot) {
    if (pointlineof(file, slot) == nullptr) return slot;
  }
  return -1;
}

// A name read for a point: 0, or 5 when it is missing or too long.
int checkname(std::string_view name, Message& message) {
  if (name.empty()) {
    message = "No name supplied";
    return rc::kInvalid;
  }
  // Refusing nine characters here keeps setname from cutting a name short, which could make two
  // different names equal.
  if (name.size() > kPointNameMax) {
    message = "Name is too long: ";
    message += name;
    return rc::kInvalid;
  }
  return rc::kOk;
}

int giveslot(FileBlock& file, std::string_view name, LineRecord* line, Message& message) {
  const int slot = firstfreeslot(file);
  if (slot < 0) {
    message = "All point names in use";
    return rc::kInvalid;
  }
  setname(file, slot, name);
  slotline(file, slot) = line;
  return rc::kOk;
}

}  // namespace

std::string_view pointname(const FileBlock& file, int slot) {
  const std::array<char, 9>& field = file.pointnames[static_cast<std::size_t>(slot)];
  return {field.data(), strnlen(field.data(), kPointNameMax)};
}

LineRecord* pointlineof(const FileBlock& file, int slot) {
  return file.marks[kFirstPointSlot + slot];
}

// Gives the slot even when its line is null.
int findpoint(const FileBlock& file, std::string_view name) {
  for (int slot = 0; slot < kPointSlots; ++slot) {
    if (pointname(file, slot) == name) return slot;
  }
  return -1;
}

int pointline(std::string_view text, int& position, const FileBlock& file, LineRecord*& line,
              Message& message) {
  const std::string name = nextword(text, position);
  if (const int code = checkname(name, message); code != rc::kOk) return code;
  const int slot = findpoint(file, name);
  if (slot < 0) {
    message = "Name not found";
    return rc::kNotFound;
  }
  if (pointlineof(file, slot) == nullptr) {
    message = "Named line not found";
    return rc::kNotFound;
  }
  line = pointlineof(file, slot);
  return rc::kOk;
}

int setpoint(Editor& editor, std::string_view text, int& position, FileBlock*& current,
             Message& message) {
  skipblanks(text, position);
  if (static_cast<std::size_t>(position) >= text.size()) {
    message = "No name supplied";
    return rc::kInvalid;
  }
  if (text[position] != '.') {
    message = "Incorrect token: ";
    message += nextword(text, position);
    return rc::kInvalid;
  }
  ++position;
  const std::string name = nextword(text, position);
  if (const int code = checkname(name, message); code != rc::kOk) return code;
  if (current == nullptr) return rc::kNoFile;
  FileBlock& file = *current;

  const std::string option = upcased(nextword(text, position));
  if (!option.empty()) {
    if (option != "OFF") {
      message = "Incorrect token: ";
      message += option;
      return rc::kInvalid;
    }
    const int slot = findpoint(file, name);
    if (slot < 0) {
      message = "Name not found: ";
      message += name;
      return rc::kNotFound;
    }
    // This also clears a name whose line is already gone.
    freeslot(file, slot);
    return rc::kOk;
  }

  const int slot = findpoint(file, name);
  // A name whose line is gone may be given again: its old slot is free, so firstfreeslot stops
  // there or earlier and findpoint meets the new entry first.
  if (slot >= 0 && pointlineof(file, slot) != nullptr) {
    postinfo(editor, "Duplicate name");
    return rc::kLimit;
  }
  return giveslot(file, name, file.currentline, message);
}

int prefixpoint(FileBlock& file, std::string_view name, LineRecord* line, Message& message) {
  if (const int code = checkname(name, message); code != rc::kOk) return code;
  const int slot = findpoint(file, name);
  // Freeing before giving lets a name move even when all 15 slots are in use.
  if (slot >= 0 && pointlineof(file, slot) != nullptr) freeslot(file, slot);
  return giveslot(file, name, line, message);
}

}  // namespace ostrel
