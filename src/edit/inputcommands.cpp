/*
 * Adds a typed line below the current one, or switches the file into input mode, plain or with
 * autoindent. Both commands first refuse a read-only file, and both need a free screen row before
 * the mode changes. The mode lives in two flags of the file block, inputmode and autoin.
 */
#include "edit/inputcommands.h"

#include <string>

#include "core/editor.h"
#include "core/returncodes.h"
#include "core/textcolumns.h"
#include "devices/messages.h"
#include "screen/logicalscreen.h"
#include "store/fileblock.h"
#include "store/linestore.h"
#include "store/readonly.h"

namespace ostrel {

namespace {

constexpr std::string_view kNoRoom = "No room on screen for input";
constexpr int kAddFailed = 104;

int addtext(Editor& editor, FileBlock& file, std::string text, Message& message) {
  // Cut between characters: a wide character that would end past TRUNC
  // does not fit.
  if (static_cast<int>(text.size()) > file.trunc && textwidth(text, file.encoding) > file.trunc) {
    text.resize(fitbytes(text, file.trunc, file.encoding));
    postinfo(editor, "Truncated");
  }
  // The new line becomes current, so texts added one after another keep their order. On failure
  // the current line and the change count stay as they were.
  LineRecord* line = addline(file, file.currentline, text);
  if (line == nullptr) {
    message = "Unable to add line to file";
    return kAddFailed;
  }
  file.currentline = line;
  file.countchange();
  return rc::kOk;
}

}  // namespace

// With currentrow 10, lastfilerow 12, the scale on 11 and the tab row on 12, there is no room. A
// file without a screen passes.
bool roomforinput(const FileBlock& file) {
  if (file.screenchain == nullptr) return true;
  const LogicalScreen& screen = *screenof(file.screenchain);
  for (int row = screen.currentrow + 1; row <= screen.lastfilerow; ++row) {
    if (row != screen.scalerow && row != screen.tabrow) return true;
  }
  return false;
}

int inputcommand(Editor& editor, std::string_view text, int& position, FileBlock*& current, Message& message) {
  FileBlock& file = *current;
  if (refusereadonly(file, message)) return rc::kReadOnly;
  auto start = static_cast<std::size_t>(position);
  // Only one blank is dropped; further blanks belong to the text, so two blanks alone add a line
  // holding one blank.
  if (start < text.size() && text[start] == ' ') ++start;
  position = static_cast<int>(text.size());
  if (start < text.size()) return addtext(editor, file, std::string(text.substr(start)), message);

  // Autoindent also sets inputmode, so a bare command during it ends here and leaves autoin on.
  if (file.inputmode) return rc::kOk;
  if (!roomforinput(file)) {
    message = kNoRoom;
    return 3;
  }
  postinfo(editor, "Input:");
  file.autoin = false;
  file.inputmode = true;
  return rc::kOk;
}

int autoincommand(Editor& editor, std::string_view, int&, FileBlock*& current, Message& message) {
  FileBlock& file = *current;
  if (refusereadonly(file, message)) return rc::kReadOnly;
  // Tests autoin rather than inputmode, so plain input mode can still turn into autoindent.
  if (file.autoin) return rc::kOk;
  if (!roomforinput(file)) {
    message = kNoRoom;
    return rc::kInvalid;
  }
  postinfo(editor, "Autoindent:");
  file.autoin = true;
  file.inputmode = true;
  return rc::kOk;
}

}  // namespace ostrel
