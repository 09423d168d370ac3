/*
 * Draws the start-up picture straight into the display record and then shows it. drawlogo also
 * leaves editor.startuprow below the picture, and showprofile writes at that row, as do the
 * start-up prompts elsewhere in the session.
 */
#include "session/logo.h"

#include <algorithm>
#include <string>

#include "devices/display.h"
#include "core/editor.h"
#include "devices/screenbuffer.h"

namespace ostrel {

namespace {

constexpr int kBoxWidth = 39;
// The width between the two vertical borders, 37.
constexpr int kInnerWidth = kBoxWidth - 2;
constexpr int kInnerRows = 6;
constexpr char kVersion[] = "V5.14 ";

// Code page 437 double lines.
constexpr char kTopLeft = '\xC9';
constexpr char kTopRight = '\xBB';
constexpr char kBottomLeft = '\xC8';
constexpr char kBottomRight = '\xBC';
constexpr char kHorizontal = '\xCD';
constexpr char kVertical = '\xBA';

struct LogoText {
  int innerrow;     // from 1
  int innercolumn;  // from 1
  const char* text;
};
constexpr LogoText kTexts[] = {{3, 15, "Ostrel"}, {4, 14, "for Linux"}};

}  // namespace

void drawlogo(Editor& editor) {
  DisplayRecord& d = *editor.devices.display;
  const uint8_t attribute = editor.attributes.startup;
  clearscreen(d, attribute);
  // The 8-row box sits a little above the middle: with 25 rows and 80 columns, top is 12 - 9 = 3
  // and left is 40 - 19 - 1 = 20. Small screens are held at 0.
  const int top = std::max(0, (d.lastrow + 1) / 2 - 9);
  const int left = std::max(0, d.columns / 2 - kBoxWidth / 2 - 1);

  const std::string border(kInnerWidth, kHorizontal);
  putstring(d, top, left, std::string(1, kTopLeft) + border + kTopRight, attribute);
  for (int row = 1; row <= kInnerRows; ++row) {
    std::string inner(kInnerWidth, ' ');
    for (const LogoText& text : kTexts) {
      // Replaces as many blanks as the text is long, so the row stays 37 wide and the right border
      // lines up.
      if (text.innerrow == row) inner.replace(static_cast<std::size_t>(text.innercolumn - 1), std::string(text.text).size(), text.text);
    }
    putstring(d, top + row, left, kVertical + inner + kVertical, attribute);
  }
  putstring(d, top + kInnerRows + 1, left, std::string(1, kBottomLeft) + border + kBottomRight, attribute);

  // Leaves out the closing zero but counts the trailing blank, giving 6.
  const int versionlength = static_cast<int>(sizeof kVersion - 1);
  putstring(d, top + 11, std::max(0, d.columns / 2 - versionlength / 2 - 1), kVersion, attribute);
  // On a screen too short for the prompt below the logo, the prompt is
  // written over the logo rather than off the screen.
  editor.startuprow = std::min(top + 13, std::max(d.lastrow - 2, 0));
  showscreen(editor);
}

void showprofile(Editor& editor, std::string_view path) {
  DisplayRecord& d = *editor.devices.display;
  const uint8_t attribute = editor.attributes.startup;
  // Clears two rows, the start-up row and the one below. The path starts at column 18, right
  // behind the 18 characters of the label.
  clearbox(d, editor.startuprow, 0, editor.startuprow + 1, d.columns - 1, attribute);
  putstring(d, editor.startuprow, 0, "Executing profile ", attribute);
  putstring(d, editor.startuprow, 18, path, attribute);
  showscreen(editor);
}

}  // namespace ostrel
