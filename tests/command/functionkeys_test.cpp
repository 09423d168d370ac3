/*
 * Checks how the key definitions of a file become label lines on the screen and commands for the
 * keys. storedef() fills a slot, counted from 0, and marks the labels of the screen showing the
 * file as stale. buildlabels() turns the slots into eight lines of five fields, starting at the
 * key held in the file's dspf, and clears the mark; showkeylabels() then shows the part that fits
 * the held shift state. keydef() goes from a key code to its definition.
 */
#include "screen/functionkeys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "command/dispatcher.h"
#include "devices/keycodes.h"
#include "screen/draw.h"
#include "screenfixture.h"
#include "store/fileblock.h"

namespace ostrel {
namespace {

using testing::ScreenFixture;

// One label field: "Fnn=", a blank, nine characters of label, two blanks.
std::string field(const std::string& number, const std::string& label) {
  // The number must come two characters wide, "1 " or "10", or the label would shift. The resize
  // pads to 4 + 1 + 9 + 2 = 16, so five fields fill 80 columns.
  std::string text = "F" + number + "= " + label;
  text.resize(16, ' ');
  return text;
}

std::string line(const std::vector<std::pair<std::string, std::string>>& fields) {
  std::string text;
  for (const auto& [number, label] : fields) text += field(number, label);
  return text;
}

TEST(FunctionKeys, DefaultLabels) {
  ScreenFixture f;
  buildlabels(f.screen());
  const auto& lines = f.screen().labellines;
  EXPECT_EQ(lines[0], line({{"1 ", "Help"}, {"2 ", "File"}, {"3 ", "Quit"}, {"4 ", "Edit"}, {"5 ", "="}}));
  EXPECT_EQ(lines[1],
            line({{"6 ", "?"}, {"7 ", "Backward"}, {"8 ", "Forward"}, {"9 ", "Left 10"}, {"10", "Right 10"}}));
  EXPECT_EQ(lines[2], line({{"11", ""}, {"12", ""}, {"13", ""}, {"14", ""}, {"15", ""}}));
  EXPECT_EQ(lines[7], line({{"36", ""}, {"37", ""}, {"38", ""}, {"39", ""}, {"40", ""}}));
  EXPECT_FALSE(f.screen().labelsstale);
}

TEST(FunctionKeys, LabelsOfDefinitions) {
  ScreenFixture f;
  FileBlock& file = f.file();
  struct Case {
    int slot;
    const char* definition;
    const char* label;
  };
  // A leading MACRO or SET is dropped, in any case and after blanks, but only as a whole word:
  // macroscope keeps its start and is merely cut to nine characters. A lone * means no definition
  // and gives an empty label.
  const Case cases[] = {
      {10, "MACRO help", "help"},           {11, "SET NUMBER OFF", "NUMBER OF"},
      {12, "*", ""},                        {13, "  set   tabs 1 5", "tabs 1 5"},
      {14, "Locate /a long string/", "Locate /a"}, {15, "macroscope", "macroscop"},
  };
  for (const Case& c : cases) storedef(file, c.slot, c.definition);
  buildlabels(f.screen());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.definition);
    const std::string& text = f.screen().labellines[static_cast<std::size_t>(2 + (c.slot - 10) / 5)];
    const std::size_t at = 16 * static_cast<std::size_t>((c.slot - 10) % 5);
    EXPECT_EQ(text.substr(at, 16), field(std::to_string(c.slot + 1), c.label));
  }
}

TEST(FunctionKeys, LabelsStartAtTheDspfKeyAndGoRoundFromFortyToOne) {
  ScreenFixture f;
  setdspf(f.file(), true, 35);
  buildlabels(f.screen());
  EXPECT_EQ(f.screen().labellines[0], line({{"35", ""}, {"36", ""}, {"37", ""}, {"38", ""}, {"39", ""}}));
  EXPECT_EQ(f.screen().labellines[1], line({{"40", ""}, {"1 ", "Help"}, {"2 ", "File"}, {"3 ", "Quit"}, {"4 ", "Edit"}}));
}

TEST(FunctionKeys, SetdspfKeepsTheStartWhenNoneIsGiven) {
  ScreenFixture f;
  FileBlock& file = f.file();
  f.screen().labelsstale = false;
  setdspf(file, false, 0);
  // The size of dspf is the first key and its sign tells whether the labels are on. A start of 0
  // keeps the old one, so -12 switched on becomes 12. Switching off leaves the labels as they are;
  // switching on has them built again.
  EXPECT_EQ(file.dspf, -1);
  EXPECT_FALSE(f.screen().labelsstale);
  setdspf(file, false, 12);
  EXPECT_EQ(file.dspf, -12);
  setdspf(file, true, 0);
  EXPECT_EQ(file.dspf, 12);
  EXPECT_TRUE(f.screen().labelsstale);
}

TEST(FunctionKeys, StoringADefinitionMakesTheLabelsStale) {
  ScreenFixture f;
  buildlabels(f.screen());
  EXPECT_EQ(storedef(f.file(), 20, "Top"), 0);
  EXPECT_TRUE(f.screen().labelsstale);
  EXPECT_EQ(getdef(f.file(), 20), "Top");
  EXPECT_EQ(getdef(f.file(), 21), "*");
  // PF40 sits in slot 39; slot 42 is refused with 5.
  EXPECT_EQ(storedef(f.file(), 42, "x"), 5);
}

TEST(FunctionKeys, TheDefinitionOfEachKey) {
  ScreenFixture f;
  FileBlock& file = f.file();
  // Takes Quit away from PF3, so that Escape giving Quit cannot come from PF3's slot.
  storedef(file, 2, "Top");  // PF3
  storedef(file, 39, "Bottom");
  struct Case {
    const char* name;
    int code;
    const char* definition;
  };
  const Case cases[] = {
      {"Escape is Quit whatever PF3 says", key::kEscape, "Quit"},
      {"PF1", key::pf(1), "Help"},
      {"PF3", key::pf(3), "Top"},
      {"PF10", key::pf(10), "Right 10"},
      {"PF11 has no definition", key::pf(11), "*"},
      {"PF40", key::pf(40), "Bottom"},
      {"Page Up", key::kPageUp, "Backward half"},
      {"Page Down", key::kPageDown, "Forward half"},
      {"Enter has none", key::kEnter, "*"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(keydef(&file, c.code), c.definition);
  }
  // With no file there are no definitions, and even Escape has nothing to run.
  EXPECT_EQ(keydef(nullptr, key::kEscape), "*");
}

TEST(FunctionKeys, TheLabelLinesOfTheHeldShiftState) {
  ScreenFixture f;
  std::string command = "SET PF 22 MACRO help";
  docommand(f.editor, f.current, command, Origin::Typed);
  f.draw();
  struct Case {
    const char* name;
    ShiftState shift;
    std::string first;
  };
  ShiftState shift;
  shift.leftshift = true;
  ShiftState ctrl;
  ctrl.ctrl = true;
  ShiftState alt;
  alt.alt = true;
  alt.ctrl = true;  // Alt wins
  // Each shift state starts ten keys further on: 1, 11, 21, 31. Ctrl checks two fields, so that
  // the label just set for key 22 is seen as well.
  const Case cases[] = {
      {"none", {}, field("1 ", "Help")},
      {"Shift", shift, field("11", "")},
      {"Ctrl", ctrl, field("21", "") + field("22", "help")},
      {"Alt", alt, field("31", "")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    f.keyboard.shift = c.shift;
    showkeylabels(f.editor);
    EXPECT_EQ(f.port.rowtext(23).substr(0, c.first.size()), c.first);
    EXPECT_EQ(f.port.cellat(23, 0).attribute, f.file().colours[kPfkeyColour]);
  }
  // The same state again shows nothing new.
  const int shows = f.port.showcount;
  // Alt is still held from the last case, so this call must find nothing to update.
  showkeylabels(f.editor);
  EXPECT_EQ(f.port.showcount, shows);
}

}  // namespace
}  // namespace ostrel
