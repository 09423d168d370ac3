/*
 * Runs the SOS functions: the uppercased first word is looked up in a table, and the matching
 * function gets a SosCall whose references let it move the caller's position, switch the current
 * file and set the message. The tab functions pick a screen from the editor's list, counting from
 * the current file's first screen, and tabto then makes it first and claims the cursor. The line
 * function works on the current file alone and asks for the cursor on the line it added.
 */
#include "edit/soscommand.h"

#include <cstdint>
#include <string>

#include "core/abbrev.h"
#include "core/counts.h"
#include "core/editor.h"
#include "core/returncodes.h"
#include "core/words.h"
#include "edit/blanklines.h"
#include "store/readonly.h"
#include "screen/cursorrequest.h"
#include "screen/logicalscreen.h"
#include "store/fileblock.h"
#include "store/filering.h"

namespace ostrel {

namespace {

constexpr int kTabCountMax = 70;
// Above any PRIORITY a CURSOR command can give.
constexpr int16_t kScreenTabClaim = 257;
constexpr int16_t kLineAddPriority = 70;
constexpr int kNoLineUnderCursor = 3;
constexpr int kAddFailed = 104;

// The text is a view of soscommand's local uppercased copy, so a SosCall must not outlive that
// call.
struct SosCall {
  Editor& editor;
  std::string_view text;
  int& position;
  FileBlock*& current;
  Message& message;
};

// The list index of the current file's first screen (of the first screen
// when the file has none).
std::size_t startindex(const Editor& editor, const FileBlock& file) {
  const LogicalScreen* first = screenof(file.screenchain);
  for (std::size_t i = 0; i < editor.screens.size(); ++i) {
    if (editor.screens[i].get() == first) return i;
  }
  return 0;
}

// The screen's command line gets the cursor, above every other claim, and its
// file becomes current with the screen's own current line.
void tabto(SosCall& call, LogicalScreen& screen) {
  // A screen without a file leaves everything as it was, and the command still returns kOk.
  if (screen.file == nullptr) return;
  makefirst(screen);
  FileBlock& file = *screen.file;
  // The file holds one current line, so the screen's own replaces it before the file becomes
  // current.
  if (screen.view.currentline != nullptr) file.currentline = screen.view.currentline;
  call.current = &file;
  file.rememberedcursor = {screen.commandrow, screen.commandcolumn};
  screen.cursorclaim = kScreenTabClaim;
  requestcursor(file, nullptr, kPrefixColumn, 0);
}

// n screens forward (step 1) or backward (step -1) from the current one.
int tabby(SosCall& call, int step) {
  int count = 1;
  if (const int code = getcount(count, call.text, call.position, call.message); code != rc::kOk) return code;
  if (count < 1 || count > kTabCountMax) {
    call.message = "Tab count out of limits";
    return rc::kInvalid;
  }
  const auto size = static_cast<int>(call.editor.screens.size());
  if (size == 0) return rc::kOk;
  const int from = static_cast<int>(startindex(call.editor, *call.current));
  // The remainder of a negative number is negative in C++, so size is added before the second
  // remainder. With 3 screens, 4 back from index 0 gives -4 % 3 = -1, then 2.
  const int to = ((from + step * count) % size + size) % size;
  tabto(call, *call.editor.screens[static_cast<std::size_t>(to)]);
  return rc::kOk;
}

int tabforward(SosCall& call) { return tabby(call, 1); }
int tabbackward(SosCall& call) { return tabby(call, -1); }

int tabhere(SosCall& call) {
  if (call.editor.screens.empty()) return rc::kOk;
  tabto(call, *call.editor.screens[startindex(call.editor, *call.current)]);
  return rc::kOk;
}

int lineadd(SosCall& call) {
  FileBlock& file = *call.current;
  LineRecord* line = cursorline(file);
  if (line == nullptr) {
    call.message = "Cursor not in file area.";
    return kNoLineUnderCursor;
  }
  if (refusereadonly(file, call.message)) return rc::kReadOnly;
  LineRecord* added = nullptr;
  // The count of lines added is the only sign of failure; the change is counted only once the line
  // is in.
  if (addblanklines(file, line, 1, added) == 0) {
    call.message = "SOS LINEADD unable to add record";
    return kAddFailed;
  }
  file.countchange();
  requestcursor(file, added, 1, kLineAddPriority);
  return rc::kOk;
}

struct SosFunction {
  std::string_view name;
  int minimum;
  int (*run)(SosCall& call);
};

// The longer names need all 7 letters, so TABC to TABCMD can only mean the current screen.
constexpr SosFunction kFunctions[] = {
    {"TABCMDF", 7, tabforward},
    {"TABCMDB", 7, tabbackward},
    {"TABCMD", 4, tabhere},
    {"LINEADD", 5, lineadd},
};

}  // namespace

int soscommand(Editor& editor, std::string_view text, int& position, FileBlock*& current, Message& message) {
  const std::string operands = upcased(text);
  SosCall call{editor, operands, position, current, message};
  const std::string word = nextword(operands, position);
  for (const SosFunction& function : kFunctions) {
    if (abbrev(word, function.name, function.minimum)) return function.run(call);
  }
  message = "Invalid operand";
  return rc::kInvalid;
}

}  // namespace ostrel
