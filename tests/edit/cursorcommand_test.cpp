/*
 * Runs the CURSOR command on a drawn screen and checks where the cursor ends up. CMDLINE and
 * SCREEN set a remembered position and raise the screen's claim, while FILE leaves a request for a
 * line and column in the file; HOME uses one or the other. A priority decides whether a new wish
 * replaces the one in force, and without one the command enters 256. Drawing then turns what is
 * left into a row and column, so several cases check the stored state first and the drawn cursor
 * after it.
 */
#include "edit/cursorcommand.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/words.h"
#include "screen/cursorclaims.h"
#include "screen/cursorrequest.h"
#include "screenfixture.h"
#include "store/linerecord.h"
#include "testfiles.h"

namespace ostrel {
namespace {

using testing::lineat;

// A drawn 25 x 80 screen on a file of 40 lines "l1" ... "l40", the current
// line 1 on row 11 (the file area shows up to line 12 on row 22).
class Cursor : public ::testing::Test {
 protected:
  Cursor() : f(lines()) {
    f.file().currentline = lineat(f.file(), 1);
    f.screen().view.currentline = f.file().currentline;
    f.draw();
  }
  static std::vector<std::string> lines() {
    std::vector<std::string> texts;
    for (int i = 1; i <= 40; ++i) texts.push_back("l" + std::to_string(i));
    return texts;
  }
  // Steps over the command word first, because cursorcommand starts reading its operands at
  // position. The message is cleared so that one left by an earlier run in the same case is not
  // taken for the new one.
  int run(const std::string& text) {
    int position = 0;
    cmdword(text, position);
    message.clear();
    return cursorcommand(f.editor, text, position, f.current, message);
  }
  FileBlock& file() { return f.file(); }
  LogicalScreen& screen() { return f.screen(); }

  testing::ScreenFixture f;
  Message message;
};

TEST_F(Cursor, CmdlinePutsTheCursorOnAColumnOfTheCommandText) {
  EXPECT_EQ(run("CURSOR CMDLINE 4"), 0);
  EXPECT_EQ(screen().cursorclaim, 256);
  EXPECT_EQ(file().rememberedcursor.row, screen().commandrow);
  // The operand counts from 1 and the screen column from 0, so column 4 is 3 past the start of the
  // command text.
  EXPECT_EQ(file().rememberedcursor.column, screen().commandcolumn + 3);
  const CursorChoice cursor = f.draw();
  EXPECT_EQ(cursor.row, screen().commandrow);
  EXPECT_EQ(cursor.column, screen().commandcolumn + 3);

  // The default column is the first; a lower priority loses to the claim now in force.
  EXPECT_EQ(run("cur cm priority 255"), 0);
  // 255 loses to the 256 of the command before, so the column is still that of CMDLINE 4. Losing
  // is not an error: the return code is 0.
  EXPECT_EQ(file().rememberedcursor.column, screen().commandcolumn + 3);
  // Lowered by hand so that priority 30 can win; the row then shows the default column.
  screen().cursorclaim = 20;
  EXPECT_EQ(run("CUR CM P 30"), 0);
  EXPECT_EQ(screen().cursorclaim, 30);
  EXPECT_EQ(file().rememberedcursor.column, screen().commandcolumn);
}

TEST_F(Cursor, FilePutsTheCursorOnALineAndSaysWhetherItIsShown) {
  EXPECT_EQ(run("CURSOR FILE 3 5"), 0);
  EXPECT_EQ(cursorrequestline(file()), lineat(file(), 3));
  EXPECT_EQ(file().cursorrequestcolumn, 5);
  EXPECT_EQ(file().cursorrequestpriority, 256);
  const CursorChoice cursor = f.draw();
  EXPECT_EQ(cursor.row, 13);
  EXPECT_EQ(cursor.column, screen().firsttextcolumn + 4);

  // Line 30 is not on the screen: 1, and the request is made all the same.
  EXPECT_EQ(run("CURSOR FILE 30"), 1);
  EXPECT_EQ(cursorrequestline(file()), lineat(file(), 30));
  EXPECT_EQ(file().cursorrequestcolumn, 1);
  // Top-of-File is line 0.
  EXPECT_EQ(run("CURSOR FILE 0"), 0);
  EXPECT_EQ(cursorrequestline(file()), file().topoffile);
}

// A given priority must be higher than the one in force; without PRIORITY the command wins. Losing
// returns 0 and leaves line, column and priority of the earlier request.
TEST_F(Cursor, APriorityDecidesAgainstTheClaimsOfTheTurn) {
  // A prefix A has asked for line 7 with its weight, 60.
  requestcursor(file(), lineat(file(), 7), 1, 60);
  EXPECT_EQ(run("CURSOR FILE 3 5 PRIORITY 10"), 0);
  EXPECT_EQ(cursorrequestline(file()), lineat(file(), 7));
  EXPECT_EQ(file().cursorrequestpriority, 60);
  EXPECT_EQ(run("CURSOR FILE 3 5 PRIORITY 60"), 0);
  EXPECT_EQ(cursorrequestline(file()), lineat(file(), 7)) << "an equal priority does not win";
  EXPECT_EQ(run("CURSOR FILE 3 5"), 0);
  EXPECT_EQ(cursorrequestline(file()), lineat(file(), 3));
  // A word that is no number is no column; a word that is no PRIORITY is passed over.
  EXPECT_EQ(run("CURSOR FILE 4 P 0"), 0);
  EXPECT_EQ(cursorrequestline(file()), lineat(file(), 3));
  // Empties the request, so that the priority read below can only come from the next command.
  requestcursor(file(), nullptr, 0, 0);
  EXPECT_EQ(run("CURSOR FILE 4 2 OTHER 10"), 0);
  // 256 and not 10 shows that the number after the unknown word was not taken as a priority.
  EXPECT_EQ(file().cursorrequestpriority, 256);
}

TEST_F(Cursor, ScreenPutsTheCursorOnAPositionOfTheLogicalScreen) {
  EXPECT_EQ(run("CURSOR SCREEN 5 10"), 0);
  EXPECT_EQ(screen().cursorclaim, 256);
  // Row 5 and column 10 count from 1 and are stored counting from 0.
  EXPECT_EQ(file().rememberedcursor.row, 4);
  EXPECT_EQ(file().rememberedcursor.column, 9);
  // Counts from 0 here, while CURSOR FILE stores its column counting from 1.
  EXPECT_EQ(file().cursorrequestcolumn, 9);
  const CursorChoice cursor = f.draw();
  EXPECT_EQ(cursor.row, 4);
  EXPECT_EQ(cursor.column, 9);
}

TEST_F(Cursor, Refusals) {
  struct Case {
    const char* text;
    int rc;
    const char* message;
  };
  const Case cases[] = {
      {"CURSOR CMDLINE 77", 5, "Invalid column number"},
      {"CURSOR CMDLINE 0", 5, "Invalid column number"},
      {"CURSOR CMDLINE 3x", 5, "Not a valid number: 3X"},
      {"CURSOR FILE 41", 5, "Invalid line number"},
      {"CURSOR FILE x", 5, "Not a valid number: X"},
      {"CURSOR FILE 3 513", 5, "Invalid column number"},
      {"CURSOR FILE 3 5 PRIORITY 256", 5, "Priority out of limits"},
      {"CURSOR FILE 3 5 PRIORITY *", 5, "Priority out of limits"},
      {"CURSOR HOME PRIORITY x", 5, "Not a valid number: X"},
      {"CURSOR SCREEN 1 1", 1, "Invalid line number"},
      {"CURSOR SCREEN 26 1", 1, "Invalid line number"},
      {"CURSOR SCREEN 5 81", 1, "Invalid column number"},
      {"CURSOR SCREEN 5 0", 1, "Invalid column number"},
      {"CURSOR C", 5, "Unrecognized CURSOR function: \"C\""},
      {"CURSOR somewhere", 5, "Unrecognized CURSOR function: \"SOMEWHERE\""},
      {"CURSOR", 5, "Unrecognized CURSOR function: \"\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Set again for every row, with values that differ from the 256 a successful command would
    // leave.
    requestcursor(file(), lineat(file(), 2), 1, 21);
    screen().cursorclaim = 20;
    file().rememberedcursor = ScreenPosition{};
    EXPECT_EQ(run(c.text), c.rc);
    EXPECT_EQ(message, c.message);
    EXPECT_EQ(cursorrequestline(file()), lineat(file(), 2));
    EXPECT_EQ(file().cursorrequestpriority, 21);
    EXPECT_EQ(screen().cursorclaim, 20);
    EXPECT_TRUE(file().rememberedcursor.isnone());
  }
}

// Goes through three turns on one file: from a line to the command line, back to that line, and
// then with no line to return to. The saved cursor slot decides the direction; the home slot and
// home column say where to return.
TEST_F(Cursor, HomeGoesFromALineToTheCommandLineAndBack) {
  // The turn was handed over with the cursor on line 3, text column 2.
  LineRecord* line = lineat(file(), 3);
  file().marks[kSavedCursorSlot] = line;
  file().marks[kHomeLineSlot] = line;
  file().homecolumn = 2;
  file().homeposition = {13, 7};
  requestcursor(file(), line, 2, 21);
  screen().cursorclaim = 20;
  EXPECT_EQ(run("CURSOR HOME"), 0);
  EXPECT_EQ(screen().cursorclaim, 256);
  // No position is remembered, so the claim of 256 alone beats the request of 21 and puts the
  // cursor at the start of the command line.
  EXPECT_TRUE(file().rememberedcursor.isnone());
  CursorChoice cursor = f.draw();
  EXPECT_EQ(cursor.row, screen().commandrow);
  EXPECT_EQ(cursor.column, screen().commandcolumn);

  // The next turn was handed over on the command line.
  file().marks[kSavedCursorSlot] = nullptr;
  clearcursorrequest(file());
  screen().cursorclaim = 20;
  EXPECT_EQ(run("CURSOR HOME"), 0);
  EXPECT_EQ(cursorrequestline(file()), line);
  EXPECT_EQ(file().cursorrequestcolumn, 2);
  EXPECT_EQ(file().cursorrequestpriority, 256);
  // The row comes from homeposition, which was set at the start of the first turn.
  EXPECT_EQ(file().rememberedcursor.row, 13);
  cursor = f.draw();
  EXPECT_EQ(cursor.row, 13);
  EXPECT_EQ(cursor.column, screen().firsttextcolumn + 1);

  // Without a line to return to: the current line, at the first column shown.
  file().marks[kHomeLineSlot] = nullptr;
  clearcursorrequest(file());
  file().vershift = 2;
  EXPECT_EQ(run("CURSOR HOME PRIORITY 30"), 0);
  EXPECT_EQ(cursorrequestline(file()), file().currentline);
  // With a shift of 2 the first column shown is 3.
  EXPECT_EQ(file().cursorrequestcolumn, 3);
  EXPECT_EQ(file().cursorrequestpriority, 30);
}

// With no logical screen the command returns 0 and leaves no request behind.
TEST(CursorWithoutScreens, DoesNothing) {
  Editor editor;
  FileBlock* current = nullptr;
  testing::addfile(editor, current, {"a"});
  // The length of "CURSOR": the handler is called directly here, so the command word is skipped by
  // hand.
  int position = 6;
  Message message;
  EXPECT_EQ(cursorcommand(editor, "CURSOR FILE 1", position, current, message), 0);
  EXPECT_EQ(cursorrequestline(*current), nullptr);
}

}  // namespace
}  // namespace ostrel
