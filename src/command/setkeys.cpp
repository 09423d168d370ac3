// SET for the function keys: PF (FK), PGUP, PGDN and DSPF.
#include "core/counts.h"
#include "core/returncodes.h"
#include "command/set.h"
#include "command/setoperands.h"
#include "screen/functionkeys.h"
#include "screen/layout.h"
#include "core/editor.h"
#include "store/fileblock.h"

namespace ostrel {

namespace {

constexpr int kKeyMax = 40;
constexpr CommandEntry kPageWords[] = {{"HALF", 1, 1}, {"PAGE", 1, 0}};

// Builds the scrolling command for a page key and stores it in the given slot. The caller's
// command ends in a blank so that HALF can be appended: "FORWARD " becomes "FORWARD HALF", while
// PAGE stores it unchanged.
int setpagekey(int slot, std::string_view command, std::string_view text, int& position,
               FileBlock& file, Message& message) {
  const std::string word = nextword(text, position);
  if (word.empty()) {
    message = "PgUp/PgDn must be Half or Page";
    return rc::kInvalid;
  }
  const int half = lookupword(kPageWords, word);
  if (half == kNoMatch) {
    message = "PgUp/PgDn must be Half or Page";
    message += ": ";
    message += word;
    return rc::kInvalid;
  }
  std::string definition(command);
  if (half == 1) definition += "HALF";
  return storedef(file, slot, definition);
}

}  // namespace

// Stores the rest of the line as the key's definition, with blanks and further words kept. Keys
// are numbered from 1 and slots from 0, so key 1 goes to slot 0 and key 40 to slot 39.
int setpf(Editor&, std::string_view text, int& position, FileBlock*& current, Message& message) {
  if (onlyblanksleft(text, position)) {
    message = "You must supply a function key number";
    return rc::kInvalid;
  }
  int key = 0;
  if (const int result = getcount(key, text, position, message); result != rc::kOk) return result;
  if (key < 1 || key > kKeyMax) {
    message = "Function key number must be between 1 and 40";
    return rc::kInvalid;
  }
  skipblanks(text, position);
  std::string_view definition = text.substr(static_cast<std::size_t>(position));
  position = static_cast<int>(text.size());
  // A key given no text gets "*" as its definition, so storedef is not handed an empty one.
  if (definition.empty()) definition = "*";
  return storedef(*current, key - 1, definition);
}

int setpgup(Editor&, std::string_view text, int& position, FileBlock*& current, Message& message) {
  return setpagekey(kPgUpSlot, "BACKWARD ", text, position, *current, message);
}

int setpgdn(Editor&, std::string_view text, int& position, FileBlock*& current, Message& message) {
  return setpagekey(kPgDnSlot, "FORWARD ", text, position, *current, message);
}

int setdspfoption(Editor& editor, std::string_view text, int& position, FileBlock*& current,
                  Message& message) {
  const int on = nextkeyword(kOnOffWords, text, position);
  if (on == kNoMatch) {
    message = "DSPF must be set ON or OFF";
    return rc::kInvalid;
  }
  // As with column operands, the star must be seen before getcount moves past it. Both "*" and 0
  // mean that the display starts at key 1.
  const bool star = atstar(text, position);
  int first = 1;
  if (const int result = getcount(first, text, position, message); result != rc::kOk) return result;
  if (star || first == 0) first = 1;
  if (first < 1 || first > kKeyMax) {
    message = "DSPF start function key must be in range 1-40";
    return rc::kInvalid;
  }
  FileBlock& file = *current;
  setdspf(file, on == 1, first);
  // The file's screen and every screen after it in the list are laid out anew.
  bool reached = false;
  for (auto& screen : editor.screens) {
    // Once the file's own screen is found, reached stays true for the rest of the list. With three
    // screens and the file on the second, the second and third are laid out and the first is left
    // alone.
    reached = reached || screen.get() == file.screenchain;
    if (!reached) continue;
    // A cursor position remembered under the old layout may not suit the new one, so it is reset
    // before the layout is made. A screen without a file skips the reset but is still laid out.
    if (screen->file != nullptr) screen->file->rememberedcursor = ScreenPosition{};
    setlayout(*screen);
  }
  return rc::kOk;
}

}  // namespace ostrel
