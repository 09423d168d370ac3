#include "session/recoverprompt.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/editor.h"
#include "devices/display.h"
#include "devices/keyboard.h"
#include "devices/keycodes.h"
#include "devices/screenbuffer.h"

namespace ostrel {

namespace {

// The question in rows of at most width bytes, broken at blanks where it can be: what was
// found first, the answers on a row of their own when the whole does not fit one.
std::vector<std::string_view> wrapped(std::string_view question, std::size_t width) {
  std::vector<std::string_view> rows;
  if (question.size() > width) {
    const auto colon = question.rfind(": ");
    if (colon != std::string_view::npos) {
      for (std::string_view part : {question.substr(0, colon + 1), question.substr(colon + 2)}) {
        for (std::string_view row : wrapped(part, width)) rows.push_back(row);
      }
      return rows;
    }
  }
  while (question.size() > width) {
    std::size_t cut = question.rfind(' ', width);
    if (cut == std::string_view::npos || cut == 0) cut = width;
    rows.push_back(question.substr(0, cut));
    question.remove_prefix(cut);
    while (!question.empty() && question.front() == ' ') question.remove_prefix(1);
  }
  rows.push_back(question);
  return rows;
}

}  // namespace

char askrecoveronscreen(Editor& editor, std::string_view question) {
  DisplayRecord* display = editor.devices.display.get();
  if (display == nullptr || editor.devices.keyboard == nullptr || display->columns < 2) return 'K';
  const int last = static_cast<int>(display->lastrow);
  const uint8_t attribute = editor.attributes.startup;
  std::vector<std::string_view> rows = wrapped(question, static_cast<std::size_t>(display->columns - 1));
  // On a screen too short for it all, the last rows (the answers) are the ones kept.
  if (static_cast<int>(rows.size()) > last + 1) rows.erase(rows.begin(), rows.end() - (last + 1));
  const int first = std::min(editor.startuprow, last + 1 - static_cast<int>(rows.size()));
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const int row = first + static_cast<int>(i);
    fillcells(*display, row, 0, ' ', attribute, display->columns);
    putstring(*display, row, 0, rows[i], attribute);
  }
  int cursorrow = first + static_cast<int>(rows.size()) - 1;
  int cursorcolumn = std::min(static_cast<int>(rows.back().size()) + 1, display->columns - 1);
  placecursor(*display, cursorrow, cursorcolumn);
  showscreen(editor);
  for (;;) {
    const int key = keywait(editor);
    switch (key) {
      case 'r': case 'R': return 'R';
      case 'd': case 'D': return 'D';
      case 'k': case 'K': case key::kEscape: return 'K';
      default: beep(editor);
    }
  }
}

}  // namespace ostrel
