// Power typing on an 80 x 25 screen in memory: pages typed with the scripted
// keyboard, cut into lines at the margins and at the LINEND character.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "devices/keyboardport.h"
#include "devices/memorydisplay.h"
#include "devices/pckeys.h"
#include "screen/powertype.h"
#include "screenfixture.h"
#include "store/linestore.h"
#include "testfiles.h"
#include "testmessages.h"

namespace ostrel {
namespace {

using testing::lineat;
using testing::linesof;
using testing::postedtexts;
using testing::ScreenFixture;
using Lines = std::vector<std::string>;

constexpr KeyStroke kClear{3, 46};       // Ctrl-C
constexpr KeyStroke kDesbksp{0, 200};    // a spare key given the function in these tests

// Runs power typing on a two-line file whose first line is current, so typed lines are expected
// between "first" and "last". Keys are scripted beforehand with type and press; run then plays
// them to the end.
class PowerTyping : public ::testing::Test {
 protected:
  explicit PowerTyping(const Lines& lines = {"first", "last"}) : f(lines) {
    f.file().currentline = lineat(f.file(), 1);
    // The screen's view has a current line of its own, which is set to agree with the file's.
    f.screen().view.currentline = f.file().currentline;
    f.file().powertyping = true;
    // The spare key does nothing by itself; this entry gives its scan code the function that the
    // tests call desbksp.
    f.editor.devices.keys.scantofunction[kDesbksp.scan] = 253;
  }

  void type(const std::string& text) {
    // The cast keeps characters above 127 from becoming negative where char is signed.
    for (char c : text) f.keyboard.push(pc::typed(static_cast<uint8_t>(c)));
  }
  void press(KeyStroke key, int times = 1) {
    for (int i = 0; i < times; ++i) f.keyboard.push(key);
  }
  // Ends with the checks that hold for a whole session: the script is used up, power typing is off
  // for both file and editor, and the line store is consistent. A missing Enter for the last,
  // empty page would show up here.
  int run() {
    const int rc = powertype(f.screen());
    EXPECT_TRUE(f.keyboard.exhausted());
    EXPECT_FALSE(f.file().powertyping);
    EXPECT_FALSE(f.editor.screen.powertyping);
    EXPECT_EQ(checkfile(f.file()), "");
    return rc;
  }

  ScreenFixture f;
};

TEST_F(PowerTyping, AParagraphBecomesLinesOfTheTextWidthBrokenAtBlanks) {
  std::string paragraph;
  // Each "wordNN " is 7 characters and all words differ, so a word lost, doubled or moved changes
  // the joined text.
  for (int i = 0; i < 40; ++i) paragraph += "word" + std::to_string(10 + i) + " ";
  type(paragraph);              // 280 characters over four rows, no line break typed
  press(pc::kEnter);
  press(pc::kEnter);            // the second page is left empty
  EXPECT_EQ(run(), 0);
  const Lines lines = linesof(f.file());
  ASSERT_GT(lines.size(), 4u);
  EXPECT_EQ(lines.front(), "first");
  EXPECT_EQ(lines.back(), "last");
  std::string joined;
  for (std::size_t i = 1; i + 1 < lines.size(); ++i) {
    SCOPED_TRACE(lines[i]);
    // Ten words with the blanks between them make 69 characters and eleven make 76, so no line can
    // hold more than ten.
    EXPECT_LT(lines[i].size(), 74u);
    EXPECT_NE(lines[i].front(), ' ');
    // A break uses up the one blank it falls on. Putting one blank back after each line must
    // therefore give the paragraph again, with its final blank.
    joined += lines[i] + " ";
  }
  EXPECT_EQ(joined, paragraph);
  // Lines are counted from 1 and "last" has the number lines.size(), so the one before it is the
  // last line typed.
  EXPECT_EQ(f.file().currentline, lineat(f.file(), static_cast<int>(lines.size()) - 1));
  EXPECT_EQ(f.file().changessincesave, 1);
}

TEST_F(PowerTyping, TheLinendCharacterEndsALineWhileLinendIsOn) {
  struct Case {
    const char* name;
    bool linend;
    std::string typed;
    Lines added;
  };
  // An empty line between two LINEND characters, or before the first text, is stored as a single
  // blank. A LINEND at the very end only closes its line and adds nothing.
  const Case cases[] = {
      {"on", true, "one#two#three", {"one", "two", "three"}},
      {"off: an ordinary character", false, "one#two", {"one#two"}},
      {"at the start of the page: an empty line first", true, "#one", {" ", "one"}},
      {"at the end of the page: no empty line after", true, "one#", {"one"}},
      {"two in a row: an empty line between", true, "a##b", {"a", " ", "b"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own file and screen, so lines added by one can't turn up in the next.
    ScreenFixture g({"top"});
    g.file().currentline = lineat(g.file(), 1);
    g.file().powertyping = true;
    g.editor.settings.linend = c.linend;
    for (char ch : c.typed) g.keyboard.push(pc::typed(static_cast<uint8_t>(ch)));
    g.keyboard.push(pc::kEnter);
    // The first Enter takes the page into the file and a new page comes up; this one finds it
    // empty and ends power typing.
    g.keyboard.push(pc::kEnter);
    EXPECT_EQ(powertype(g.screen()), 0);
    Lines expected{"top"};
    expected.insert(expected.end(), c.added.begin(), c.added.end());
    EXPECT_EQ(linesof(g.file()), expected);
  }
}

TEST_F(PowerTyping, AWordLongerThanTruncIsCutThereAndTheRestDropped) {
  // The first word has 16 characters, so its last six are dropped at column 10. The typing after
  // it goes on as a line of its own.
  f.file().trunc = 10;
  f.file().zoneright = 10;
  type("abcdefghijklmnop qr st");
  press(pc::kEnter, 2);
  std::vector<std::string> told;
  // The message is caught as it is posted, because drawing the next page takes it out of the queue
  // before run returns.
  f.editor.messages.onpost = [&](bool error, std::string_view text) {
    told.push_back((error ? "E:" : "I:") + std::string(text));
  };
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(linesof(f.file()), (Lines{"first", "abcdefghij", "qr st", "last"}));
  EXPECT_EQ(told, (std::vector<std::string>{"I:1 line truncated"}));
  EXPECT_EQ(f.port.rowtext(24).substr(0, 16), "1 line truncated");  // shown on the next page
}

TEST_F(PowerTyping, AWordWiderThanTheMarginsButShorterThanTruncStaysWhole) {
  // The word of 15 characters is wider than the right zone of 10 but fits within 20. It is
  // therefore neither cut nor broken, and the rest starts a new line.
  f.file().trunc = 20;
  f.file().zoneright = 10;
  type("abcdefghijklmno pq");
  press(pc::kEnter, 2);
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(linesof(f.file()), (Lines{"first", "abcdefghijklmno", "pq", "last"}));
}

TEST_F(PowerTyping, ZoneAndCaseShapeTheLines) {
  // Columns 5 to 16 are 12 wide: "aaa bbb ccc" takes 11, and " ddd" would make 15. The left zone
  // of 5 puts four blanks before each line, and with casemixed off the letters are stored in upper
  // case.
  f.file().zoneleft = 5;
  f.file().zoneright = 16;
  f.file().casemixed = false;
  type("aaa bbb ccc ddd eee");
  press(pc::kEnter, 2);
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(linesof(f.file()), (Lines{"first", "    AAA BBB CCC", "    DDD EEE", "last"}));
}

TEST_F(PowerTyping, AnEmptyPageClearAndTheFunctionKeysEndIt) {
  struct Case {
    const char* name;
    std::vector<KeyStroke> keys;
    Lines lines;
  };
  // Enter on an empty page and Clear end power typing with a single key, while a page with text on
  // it needs a second one for the empty page that follows.
  const Case cases[] = {
      {"Enter on an empty page", {pc::kEnter}, {"first", "last"}},
      {"Clear drops what was typed", {pc::typed('x'), kClear}, {"first", "last"}},
      {"F3 acts as Enter and quits nothing", {pc::typed('x'), pc::f(3), pc::f(3)}, {"first", "x", "last"}},
      {"Escape and Page Down as well", {pc::typed('y'), pc::kEscape, pc::kPageDown}, {"first", "y", "last"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScreenFixture g({"first", "last"});
    g.file().currentline = lineat(g.file(), 1);
    g.file().powertyping = true;
    for (KeyStroke key : c.keys) g.keyboard.push(key);
    EXPECT_EQ(powertype(g.screen()), 0);
    EXPECT_TRUE(g.keyboard.exhausted());
    EXPECT_EQ(linesof(g.file()), c.lines);
    EXPECT_FALSE(g.file().powertyping);
  }
}

TEST_F(PowerTyping, ThePageShowsTheFileAndItsCurrentLine) {
  // A name of 30 characters doesn't fit the 26 columns given to it, so three dots stand before 23
  // of its characters.
  f.file().name = std::string(30, 'n');
  f.file().currentline = f.file().endoffile;   // End-of-File: its predecessor becomes current
  PowerPage page;
  drawpower(f.screen(), page);
  EXPECT_EQ(f.rowtext(0, 0, 26), "..." + std::string(23, 'n'));
  EXPECT_EQ(f.rowtext(0, 28, 30), "**  P o w e r  T y p i n g  **");
  EXPECT_EQ(f.rowtext(1, 0, 5), "last ");
  EXPECT_EQ(f.rowtext(2), std::string(80, ' '));
  EXPECT_EQ(f.file().currentline, lineat(f.file(), 2));
  // Row 0 holds the heading and row 1 the current line, so typing has rows 2 to 24.
  EXPECT_EQ(page.lastrow, 24);
  EXPECT_EQ(page.row, 2);
  EXPECT_EQ(page.column, 0);

  f.file().currentline = f.file().topoffile;
  drawpower(f.screen(), page);
  EXPECT_EQ(f.rowtext(1, 0, 23), "* * * Top of File * * *");
}

TEST_F(PowerTyping, QueuedMessagesTakeTheBottomRowsOutOfThePage) {
  // The message is queued before the page is drawn. It gets row 24, and the last row for typing
  // moves up to 23.
  f.editor.messages.queue.push_back({true, "trouble", false});
  PowerPage page;
  drawpower(f.screen(), page);
  EXPECT_EQ(f.rowtext(24, 0, 7), "trouble");
  EXPECT_EQ(page.lastrow, 23);
}

// What row 2 holds after the keys, typed on a fresh page and ended by Enter.
TEST_F(PowerTyping, KeysOnThePage) {
  struct Case {
    const char* name;
    std::vector<KeyStroke> keys;
    std::string row2;
    std::string row3;
  };
  // Turns a text into its keystrokes, so that join can mix typed characters with function keys in
  // one script.
  auto text = [](const std::string& s) {
    std::vector<KeyStroke> keys;
    for (char c : s) keys.push_back(pc::typed(static_cast<uint8_t>(c)));
    return keys;
  };
  auto join = [](std::vector<std::vector<KeyStroke>> parts) {
    std::vector<KeyStroke> keys;
    for (auto& part : parts) keys.insert(keys.end(), part.begin(), part.end());
    return keys;
  };
  // The cursor's place follows from the keys before. After "abcdef" it is at column 6, three times
  // Left bring it to 3, and erasing from there leaves "abc". On an empty row End stays at column
  // 0, so 79 characters leave the cursor on column 79 and Right steps to the row below. In the
  // last case the "u" lands on the bottom row, so both rows looked at stay empty.
  const Case cases[] = {
      {"insert at the start shifts the text", join({text("abc"), {pc::kHome, pc::kInsert}, text("X")}), "Xabc", ""},
      {"replace writes over", join({text("abc"), {pc::kHome}, text("X")}), "Xbc", ""},
      {"delete pulls the text left", join({text("abcd"), {pc::kHome, pc::kDelete}}), "bcd", ""},
      {"backspace only moves", join({text("ab"), {pc::kBackspace}, text("X")}), "aX", ""},
      {"desbksp deletes before the cursor", join({text("abc"), {kDesbksp}}), "ab", ""},
      {"tab to the column before tab column 10", join({{pc::kTab}, text("t")}), std::string(9, ' ') + "t", ""},
      {"backtab to column 0", join({{pc::kTab, pc::kTab, pc::kBacktab, pc::kBacktab}, text("b")}), "b", ""},
      {"newline goes to the next row", join({text("ab"), {pc::kCtrlEnter}, text("cd")}), "ab", "cd"},
      {"erase to end blanks the rest", join({text("abcdef"), {pc::kLeft, pc::kLeft, pc::kLeft, pc::kCtrlEnd}}), "abc", ""},
      {"end goes past the last character", join({text("ab  c"), {pc::kHome, pc::kEnd}, text("d")}), "ab  cd", ""},
      {"right off the edge goes on below",
       join({{pc::kEnd}, text(std::string(79, 'r')), {pc::kRight}, text("s")}), std::string(79, 'r'), "s"},
      {"typing on the last column goes on below", join({text(std::string(80, 'w') + "v")}), std::string(80, 'w'), "v"},
      {"ctrl-left to the start of the word", join({text("one two"), {pc::kCtrlLeft}, text("T")}), "one Two", ""},
      {"ctrl-right to the next word", join({text("one two"), {pc::kHome, pc::kCtrlRight}, text("T")}), "one Two", ""},
      {"up from the first row wraps to the last", join({{pc::kUp}, text("u")}), "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScreenFixture g({"top"});
    g.editor.devices.keys.scantofunction[kDesbksp.scan] = 253;
    g.file().currentline = lineat(g.file(), 1);
    g.file().powertyping = true;
    for (KeyStroke key : c.keys) g.keyboard.push(key);
    g.keyboard.push(pc::kEnter);
    PowerPage page;
    // drawpower sets the cursor and the last row in page, so it has to come before powerkeys.
    // Calling the two directly leaves the typed rows in page.text, where they can be looked at
    // before they are made into lines.
    drawpower(g.screen(), page);
    EXPECT_EQ(powerkeys(g.editor, g.file(), page), PageEnd::Enter);
    auto trimmed = [](std::string s) {
      s.erase(s.find_last_not_of(' ') + 1);
      return s;
    };
    EXPECT_EQ(trimmed(page.text[2]), c.row2);
    EXPECT_EQ(trimmed(page.text[3]), c.row3);
  }
}

TEST_F(PowerTyping, InsertingIntoAFullFieldBeeps) {
  type("abc");
  press(pc::kHome);
  press(pc::kInsert);
  type("xy");                    // the field reaches two cells past the typed extent
  press(pc::kEnter);
  PowerPage page;
  drawpower(f.screen(), page);
  // Beeps are compared with this count, so any sounded while the page was drawn don't matter.
  const int beeps = f.port.beeps;
  EXPECT_EQ(powerkeys(f.editor, f.file(), page), PageEnd::Enter);
  EXPECT_EQ(page.text[2].substr(0, 6), "xyabc ");
  EXPECT_EQ(f.port.beeps, beeps);
  // Once the text fills the field to its last cell, nothing more goes in.
  f.keyboard.push(pc::kHome);
  // Insert is not pressed again, yet the first "z" still shifts the text, so the mode outlasts the
  // earlier call. The second "z" finds no room and gives the one beep.
  type("zz");
  f.keyboard.push(pc::kEnter);
  EXPECT_EQ(powerkeys(f.editor, f.file(), page), PageEnd::Enter);
  EXPECT_EQ(page.text[2].substr(0, 7), "zxyabc ");
  EXPECT_EQ(f.port.beeps, beeps + 1);
}

TEST_F(PowerTyping, PowerinpLeavesInputModeAndAsksOnce) {
  FileBlock* current = &f.file();
  current->powertyping = false;
  current->inputmode = true;
  current->autoin = true;
  // The position just after the eight letters of "POWERINP", where operands would begin.
  int position = 8;
  Message message;
  // The command only sets the file's flag and ends input mode; no key is read here.
  EXPECT_EQ(powerinpcommand(f.editor, "POWERINP", position, current, message), 0);
  EXPECT_TRUE(current->powertyping);
  EXPECT_FALSE(current->inputmode);
  EXPECT_FALSE(current->autoin);
  current->inputmode = true;     // asked already: nothing changes
  EXPECT_EQ(powerinpcommand(f.editor, "POWERINP", position, current, message), 0);
  EXPECT_TRUE(current->inputmode);
}

// A keyboard on which the terminal changes its size at one poll.
class ResizingKeyboard : public ScriptedKeyboard {
 public:
  // Polls are counted from 1, so atpoll 1 means the first one. The port is kept by reference and
  // must outlive the keyboard.
  ResizingKeyboard(MemoryDisplay& port, int atpoll) : port_(port), atpoll_(atpoll) {}
  std::optional<KeyStroke> poll(int timeoutms) override {
    // The count goes up before the comparison, so the size changes exactly once, and before this
    // poll's own result is handed back.
    if (++polls_ == atpoll_) port_.resizeto(30, 100);
    return ScriptedKeyboard::poll(timeoutms);
  }

 private:
  MemoryDisplay& port_;
  int atpoll_;
  int polls_ = 0;
};

TEST_F(PowerTyping, ATerminalResizedWhileTypingKeepsThePage) {
  const std::string typed = "kept text";
  // The nine characters take a poll each, so the tenth poll is the empty one pushed after them.
  ResizingKeyboard keyboard(f.port, static_cast<int>(typed.size()) + 1);
  f.editor.devices.keyboard = &keyboard;
  for (char c : typed) keyboard.push(pc::typed(static_cast<uint8_t>(c)));
  keyboard.pushshift({});        // an empty poll, in which the size changes
  keyboard.push(pc::kEnter);     // the next page, drawn at the new size, is left empty
  // run() can't be used here, as it looks at the fixture's keyboard and not at this one.
  EXPECT_EQ(powertype(f.screen()), 0);
  EXPECT_TRUE(keyboard.exhausted());
  EXPECT_EQ(linesof(f.file()), (Lines{"first", "kept text", "last"}));
  EXPECT_EQ(f.display().columns, 100);
  EXPECT_EQ(checkfile(f.file()), "");
}

}  // namespace
}  // namespace ostrel
