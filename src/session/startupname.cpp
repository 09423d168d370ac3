#include "session/startupname.h"

#include <algorithm>

#include "core/returncodes.h"
#include "devices/keyboard.h"
#include "files/filenames.h"
#include "core/editor.h"
#include "devices/screenbuffer.h"

namespace ostrel {

namespace {

constexpr char kEscape = '\x1b';
constexpr int kPromptColumn = 10;  // behind "Filename: "

bool isescape(const std::string& answer) { return !answer.empty() && answer[0] == kEscape; }

// Asks until the answer is not empty. The rows below the prompt keep what a
// failed check wrote there.
std::string prompt(Editor& editor) {
  DisplayRecord& d = *editor.devices.display;
  const uint8_t attribute = editor.attributes.startup;
  const int row = editor.startuprow;
  std::string answer;
  while (answer.empty()) {
    clearbox(d, row, 0, d.lastrow - 2, d.columns - 1, attribute);
    putstring(d, row, 0, "Enter name of file to be edited", attribute);
    putstring(d, row + 1, 0, "Press Esc to quit", attribute);
    // The field starts empty even where a short screen puts it over the logo.
    const int fieldrow = std::min(row + 2, static_cast<int>(d.lastrow));
    fillcells(d, fieldrow, 0, ' ', attribute, d.columns);
    answer = editfield(editor, fieldrow, 0, d.columns - 1);
  }
  return answer;
}

void showrejected(Editor& editor, const std::string& name, const Message& message) {
  DisplayRecord& d = *editor.devices.display;
  const uint8_t attribute = editor.attributes.startup;
  clearbox(d, editor.startuprow, 0, d.lastrow, d.columns - 1, attribute);
  putstring(d, d.lastrow, 0, message.view(), attribute);
  putstring(d, d.lastrow - 1, 0, "Filename: ", attribute);
  // A long name shows its end, so that it ends in the last column.
  const int room = d.columns - kPromptColumn;
  std::string shown = name;
  if (static_cast<int>(name.size()) > room) {
    const auto tail = static_cast<std::size_t>(std::max(d.columns - 13, 0));
    shown = "..." + name.substr(name.size() - std::min(tail, name.size()));
  }
  putstring(d, d.lastrow - 1, kPromptColumn, shown, attribute);
  beep(editor);
}

}  // namespace

int validatefilename(Editor& editor, std::string& name, Message& message) {
  return checkname(editor, name, message);
}

std::optional<std::string> obtainfilename(Editor& editor) {
  std::string name = editor.options.filename;
  if (name.empty()) name = prompt(editor);
  Message message;
  while (!isescape(name)) {
    message.clear();
    if (validatefilename(editor, name, message) == rc::kOk) return name;
    showrejected(editor, name, message);
    name = prompt(editor);
  }
  return std::nullopt;
}

}  // namespace ostrel
