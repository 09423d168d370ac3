/*
 * Checks the commands that overlay text, change its case and show it in hexadecimal. The editing
 * tests run table rows on a fresh file and compare text, change count and file consistency; the
 * read-only test expects a refusal instead. The hexadecimal display is tested in two layers, first
 * the function that builds the rows, then the command, which sends one line to the messages and
 * several to a list on the screen.
 */
#include "edit/textcommands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devices/pckeys.h"
#include "edit/hextype.h"
#include "editfixture.h"
#include "screenfixture.h"

namespace ostrel {
namespace {

using testing::linesof;
using testing::Messages;
using testing::Handler;
using Lines = std::vector<std::string>;

class TextCommands : public testing::EditFixture {};

// The blank after the command name is only a separator; later blanks count as columns. So O a_c on
// xyz12 writes a, a blank and c over xyz, while the four further blanks before the X put it in
// column 5 and leave ab alone.
TEST_F(TextCommands, OverlayKeepsBlanksPutsBlanksForUnderscoresAndStartsAtTheFirstTab) {
  struct Case {
    std::string text;
    Lines lines;
    int from;
    int tab;       // the first TABS column
    int trunc;
    bool upper;    // CASE UPPER
    Lines after;
    Messages posted;
  };
  // CASE UPPER converts the whole resulting line, not just the operand: ab over xyz gives ABZ,
  // including the z that was there before. An overlay with no operand, or on a file without lines,
  // succeeds and does nothing.
  const Case cases[] = {
      {"O a_c", {"xyz12"}, 1, 1, 511, false, {"a c12"}, {}},
      {"O a_c", {"xyz12"}, 1, 3, 511, false, {"xya c"}, {}},
      {"OVERLAY     X", {"ab"}, 1, 1, 511, false, {"ab  X"}, {}},
      {"O  b", {"xyz"}, 1, 1, 511, false, {"xbz"}, {}},
      // Top-of-File: the first line; End-of-File: the last.
      {"O Q", {"one", "two"}, 0, 1, 511, false, {"Qne", "two"}, {}},
      {"O Q", {"one", "two"}, 3, 1, 511, false, {"one", "Qwo"}, {}},
      {"O abcdef", {"xyz"}, 1, 1, 4, false, {"abcd"}, {"I:Truncated"}},
      {"O ab", {"xyz"}, 1, 1, 511, true, {"ABZ"}, {}},
      {"O", {"xyz"}, 1, 1, 511, false, {"xyz"}, {}},
      {"O ab", {}, 0, 1, 511, false, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    make(c.lines, c.from);
    file->tabstops[0] = static_cast<int16_t>(c.tab);
    file->trunc = static_cast<int16_t>(c.trunc);
    file->casemixed = !c.upper;
    const Outcome out = run(overlaycommand, c.text);
    EXPECT_EQ(out.rc, 0);
    EXPECT_EQ(out.line, c.from);
    EXPECT_EQ(linesof(*file), c.after);
    EXPECT_EQ(takemessages(), c.posted);
    // An overlay that leaves the text as it was must not count as a change.
    EXPECT_EQ(file->changessincesave, c.after != c.lines ? 1 : 0);
    EXPECT_EQ(checkfile(*file), "");
  }
}

TEST_F(TextCommands, CaseCommandsWorkOnTheRangeInsideTheZone) {
  const Lines mixed = {"abc def", "Ghi Jkl", "mno", "pqr STU"};
  struct Case {
    Handler handler;
    std::string text;
    int from;
    int zoneleft, zoneright;
    int rc;
    Lines after;
    int changes;
  };
  const Case cases[] = {
      {uppercascommand, "UPP", 1, 1, 511, 0, {"ABC DEF", "Ghi Jkl", "mno", "pqr STU"}, 1},
      {uppercascommand, "UPPERCAS 3", 1, 1, 511, 0, {"ABC DEF", "GHI JKL", "MNO", "pqr STU"}, 3},
      {uppercascommand, "UPP 3", 1, 5, 10, 0, {"abc DEF", "Ghi JKL", "mno", "pqr STU"}, 2},
      {uppercascommand, "UPP *", 0, 1, 511, 0, {"ABC DEF", "GHI JKL", "MNO", "PQR STU"}, 4},
      // A target above: the lines after it up to the current line.
      {uppercascommand, "UPP -2", 4, 1, 511, 0, {"abc def", "Ghi Jkl", "MNO", "PQR STU"}, 2},
      {uppercascommand, "UPP -*", 2, 1, 511, 0, {"ABC DEF", "GHI JKL", "mno", "pqr STU"}, 2},
      {uppercascommand, "UPP", 5, 1, 511, 0, {"abc def", "Ghi Jkl", "mno", "PQR STU"}, 1},
      {lowercascommand, "LOW *", 1, 1, 511, 0, {"abc def", "ghi jkl", "mno", "pqr stu"}, 2},
      {lowercascommand, "LOWERCAS 2", 2, 1, 2, 0, {"abc def", "ghi Jkl", "mno", "pqr STU"}, 1},
      {uppercascommand, "UPP /zzz/", 1, 1, 511, 2, mixed, 0},
      {uppercascommand, "UPP 1x", 1, 1, 511, 5, mixed, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text + " from " + std::to_string(c.from));
    make(mixed, c.from);
    file->zoneleft = static_cast<int16_t>(c.zoneleft);
    file->zoneright = static_cast<int16_t>(c.zoneright);
    const Outcome out = run(c.handler, c.text);
    EXPECT_EQ(out.rc, c.rc);
    EXPECT_EQ(out.line, c.from);
    EXPECT_EQ(linesof(*file), c.after);
    EXPECT_EQ(file->changessincesave, c.changes);
    EXPECT_EQ(checkfile(*file), "");
  }
}

TEST_F(TextCommands, AReadOnlyFileKeepsItsText) {
  for (Handler handler : {overlaycommand, uppercascommand, lowercascommand}) {
    // Mixed case makes the test meaningful: the overlay and either case command would alter this
    // text if it ran.
    make({"Abc"}, 1);
    file->readonly = true;
    const Outcome out = run(handler, "X ab");
    EXPECT_EQ(out.rc, 12);
    EXPECT_EQ(out.message, "File is read-only");
    EXPECT_EQ(linesof(*file), (Lines{"Abc"}));
  }
}

// A character takes two digits, so 39 of them make rows of 78 columns, and the fortieth starts a
// second pair of rows. An empty text still gives one pair.
TEST(HexRows, PiecesOfThirtyNineCharactersEachUnderItsSecondDigit) {
  EXPECT_EQ(hexrows("AB"), (std::vector<std::string>{"4142", " A B"}));
  EXPECT_EQ(hexrows(""), (std::vector<std::string>{"", ""}));
  const std::string long40(40, 'a');
  const std::vector<std::string> rows = hexrows(long40);
  ASSERT_EQ(rows.size(), 4u);
  std::string digits;
  std::string characters;
  for (int i = 0; i < 39; ++i) {
    digits += "61";
    characters += " a";
  }
  EXPECT_EQ(rows[0], digits);
  EXPECT_EQ(rows[1], characters);
  EXPECT_EQ(rows[2], "61");
  EXPECT_EQ(rows[3], " a");
  // A byte above 7F must give exactly two digits, also where char is signed.
  EXPECT_EQ(hexrows(std::string("\x01\xff", 2))[0], "01FF");
}

TEST_F(TextCommands, HextypeOfOneLineGoesToTheMessageRows) {
  // A line past TRUNC is shown whole.
  make({"AB", std::string(45, 'x')}, 1);
  Outcome out = run(hextypecommand, "HEXT");
  EXPECT_EQ(out.rc, 0);
  EXPECT_EQ(takemessages(), (Messages{"I:4142", "I: A B"}));
  // TRUNC 10 must not shorten the display: 45 characters give 39 in the first pair and six in the
  // second.
  file->trunc = 10;
  file->currentline = file->topoffile->next->next;
  out = run(hextypecommand, "HEXTYPE");
  EXPECT_EQ(out.rc, 0);
  const Messages posted = takemessages();
  ASSERT_EQ(posted.size(), 4u);
  EXPECT_EQ(posted[2], "I:787878787878");
  EXPECT_EQ(posted[3], "I: x x x x x x");
  EXPECT_EQ(linesof(*file).size(), 2u);
  EXPECT_FALSE(file->changed());

  // On Top-of-File the first line.
  file->currentline = file->topoffile;
  out = run(hextypecommand, "HEXT");
  EXPECT_EQ(out.rc, 0);
  EXPECT_EQ(takemessages(), (Messages{"I:4142", "I: A B"}));
  out = run(hextypecommand, "HEXT /zz/");
  EXPECT_EQ(out.rc, 2);
  EXPECT_EQ(out.message, " Target \"zz\" not found");
}

TEST(Hextype, MoreLinesGoToTheListDisplayAndWaitForAKey) {
  testing::ScreenFixture f({"AB", "C"});
  f.file().currentline = f.file().topoffile->next;
  // The key has to be queued before the call, because the command does not return until the list
  // has read one.
  f.keyboard.push(pc::kEnter);
  // Index just past HEXT, where the operand begins.
  int position = 4;
  Message message;
  EXPECT_EQ(hextypecommand(f.editor, "HEXT 2", position, f.current, message), 0);
  EXPECT_TRUE(f.keyboard.exhausted()) << "the list waited for the key";
  EXPECT_EQ(f.port.rowtext(0).substr(0, 8), " 4142   ");
  EXPECT_EQ(f.port.rowtext(1).substr(0, 8), "  A B   ");
  EXPECT_EQ(f.port.rowtext(2).substr(0, 8), " 43     ");
  EXPECT_EQ(f.port.rowtext(3).substr(0, 8), "  C     ");
  EXPECT_TRUE(f.editor.messages.queue.empty());
}

}  // namespace
}  // namespace ostrel
