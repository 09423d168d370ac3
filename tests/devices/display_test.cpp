/*
 * Drives the opening, showing, handing over and closing of the editor's screen against a display
 * held in memory. A test first sets up the display's size or user palette, then calls open(), and
 * compares the editor's record with what reached the display. The display's counters tell an
 * action that was skipped from one that was repeated. Palette registers live on the editor's side
 * and reach the display as a separate step, so the two are checked apart.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "devicefixture.h"
#include "devices/keyboard.h"
#include "devices/screenbuffer.h"

namespace ostrel::testing {
namespace {

// The registers a newly opened editor holds. The setpalette cases below start from these values
// and differ from them only in the leading registers their operand replaced.
constexpr std::array<uint8_t, 16> kEditorColours = {0, 9, 2, 3, 36, 5, 54, 31, 56, 15, 18, 11, 44, 61, 55, 63};

class DisplayTest : public DeviceTest {};

TEST_F(DisplayTest, NoDisplayToOpen) {
  display.openable = false;
  EXPECT_FALSE(initscreen(editor, "9x15"));
  EXPECT_EQ(editor.devices.display, nullptr);
}

TEST_F(DisplayTest, OpeningSizesTheBufferTakesTheScreenAndSetsThePalette) {
  display.resizeto(30, 100);
  open();
  EXPECT_EQ(buffer().rows(), 30);
  EXPECT_EQ(buffer().columns, 100);
  EXPECT_TRUE(buffer().colour);
  EXPECT_EQ(display.palette, kEditorColours);
  EXPECT_FALSE(display.userowns);
  // The indicator columns are counted from the right edge: with 100 columns CAPS is at 100 - 11,
  // NUM at 100 - 15 and INS at 100 - 6.
  EXPECT_EQ(editor.devices.capscolumn, 89);
  EXPECT_EQ(editor.devices.numcolumn, 85);
  EXPECT_EQ(editor.devices.inscolumn, 94);
  for (const Cell& cell : buffer().cells) EXPECT_EQ(cell, (Cell{' ', 0}));
}

// Colour 8 is colour 0 with the intensity bit, so it has to map to 0 as well; 1 and 15 both become
// 7.
TEST_F(DisplayTest, MonochromeColourMap) {
  MemoryDisplay mono(25, 80, false);
  editor.devices.port = &mono;
  ASSERT_TRUE(initscreen(editor, ""));
  const auto& map = editor.devices.display->colourmap;
  EXPECT_FALSE(editor.devices.display->colour);
  EXPECT_EQ(map[0], 0);
  EXPECT_EQ(map[8], 0);
  EXPECT_EQ(map[1], 7);
  EXPECT_EQ(map[15], 7);
}

TEST_F(DisplayTest, ShowScreenShowsTheBufferOnlyWhileTheEditorOwnsIt) {
  open();
  putstring(buffer(), 2, 3, "hello", 0x1E);
  showscreen(editor);
  EXPECT_EQ(display.rowtext(2).substr(3, 5), "hello");
  EXPECT_EQ(display.cellat(2, 3).attribute, 0x1E);
  givescreen(editor);
  // Sampled after givescreen, so that a show done while giving the screen away would not be
  // counted against showscreen.
  const int shown = display.showcount;
  showscreen(editor);
  EXPECT_EQ(display.showcount, shown);
  EXPECT_EQ(display.showwhilegiven, 0);
  takescreen(editor);
  showscreen(editor);
  // Taking the screen and showing it add one show together, so takescreen draws nothing by itself.
  EXPECT_EQ(display.showcount, shown + 1);
}

TEST_F(DisplayTest, GivingTheScreenBackRestoresTheUserColoursWhenTheyWereRead) {
  // The thirteen entries not listed are zero, here and in the comparison below.
  display.userpalette = std::array<uint8_t, 16>{1, 2, 3};
  open();
  givescreen(editor);
  EXPECT_TRUE(display.userowns);
  EXPECT_EQ(display.palette, (std::array<uint8_t, 16>{1, 2, 3}));
  takescreen(editor);
  EXPECT_EQ(display.palette, kEditorColours);
}

TEST_F(DisplayTest, WithoutTheUserColoursTheEditorsStay) {
  open();
  closescreen(editor);
  EXPECT_EQ(display.restorecount, 0);
  EXPECT_EQ(display.palette, kEditorColours);
  EXPECT_TRUE(display.closed);
  EXPECT_EQ(editor.devices.display, nullptr);
}

TEST_F(DisplayTest, SetPalette) {
  struct Case {
    const char* operand;
    int rc;
    std::string message;
    std::array<uint8_t, 16> registers;
    bool applied;
  };
  // Values are stored one by one as they are read, and the display is updated only when the whole
  // operand was good. So "5 64" fails at 64 with register 0 already 5 and nothing applied.
  // Registers not named keep their value, a seventeenth value is ignored, and an empty operand
  // succeeds and applies the palette unchanged.
  const Case cases[] = {
      {"1 2 3", 0, "", {1, 2, 3, 3, 36, 5, 54, 31, 56, 15, 18, 11, 44, 61, 55, 63}, true},
      {"1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17",
       0,
       "",
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16},
       true},
      {"5 64", 6, "Invalid palette register value: 64", {5, 9, 2, 3, 36, 5, 54, 31, 56, 15, 18, 11, 44, 61, 55, 63},
       false},
      {"5 x", 5, "Not a valid number: x", {5, 9, 2, 3, 36, 5, 54, 31, 56, 15, 18, 11, 44, 61, 55, 63}, false},
      {"-1", 5, "Not a valid number: -1", kEditorColours, false},
      {"*", 6, "Invalid palette register value: 32767", kEditorColours, false},
      {"7  ", 0, "", {7, 9, 2, 3, 36, 5, 54, 31, 56, 15, 18, 11, 44, 61, 55, 63}, true},
      {"", 0, "", kEditorColours, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.operand);
    Editor fresh;
    MemoryDisplay screen;
    fresh.devices.port = &screen;
    ASSERT_TRUE(initscreen(fresh, ""));
    // Opening the screen sets the palette too, so only the increase from here on belongs to
    // setpalette.
    const int before = screen.palettecount;
    Message message;
    int position = 0;
    EXPECT_EQ(setpalette(fresh, c.operand, position, message), c.rc);
    EXPECT_EQ(message.str(), c.message);
    EXPECT_EQ(*fresh.devices.editorpalette, c.registers);
    EXPECT_EQ(screen.palettecount, before + (c.applied ? 1 : 0));
  }
}

// open() is left out on purpose: without initscreen there are no registers to store into, which
// gives return code 8.
TEST_F(DisplayTest, SetPaletteWithoutTheEditorsBlock) {
  Message message;
  int position = 0;
  EXPECT_EQ(setpalette(editor, "1", position, message), 8);
  EXPECT_EQ(message.str(), "Unable to set palette registers.");
}

TEST_F(DisplayTest, StoredValuesTakeEffectAtTheNextTakeScreen) {
  open();
  Message message;
  int position = 0;
  EXPECT_EQ(setpalette(editor, "5 64", position, message), 6);
  givescreen(editor);
  takescreen(editor);
  EXPECT_EQ(display.palette[0], 5);
}

// The string and the box both reach far beyond the single cell and must be clipped to it. An
// indicator 11 columns from the right would be at 1 - 11 = -10, so showindicators has to cope with
// having no room.
TEST_F(DisplayTest, OneRowOneColumnScreen) {
  display.resizeto(1, 1);
  open();
  putstring(buffer(), 0, 0, "long text", 7);
  clearbox(buffer(), 0, 0, 24, 79, 2);
  showscreen(editor);
  EXPECT_EQ(display.shown.size(), 1u);
  showindicators(editor);
}

}  // namespace
}  // namespace ostrel::testing
