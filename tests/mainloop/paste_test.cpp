// A terminal's paste through the whole editing loop: into file text it is inserted as
// lines and the turn ends; on the command line its first line is inserted and nothing
// runs; in the prefix area it is dropped with the alarm.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "devices/pckeys.h"
#include "files/writefile.h"
#include "mainloop/editloop.h"
#include "screenfixture.h"
#include "store/fileblock.h"
#include "store/linerecord.h"
#include "store/linestore.h"
#include "testfiles.h"

namespace ostrel {
namespace {

using testing::linesof;
using Lines = std::vector<std::string>;

// The default 25 x 80 screen with the lines "one" to "five": Top-of-File on row 11, "one"
// on row 12, End-of-File on row 17; the cursor starts on the command line, text starts in
// column 6.
class PasteLoop : public ::testing::Test {
 protected:
  PasteLoop() { fresh(); }

  testing::ScreenFixture& f() { return *screen_; }
  // A new editor and screen.
  void fresh() {
    screen_ = std::make_unique<testing::ScreenFixture>();
    f().keyboard.emptylimit = 50;
  }

  void key(KeyStroke stroke, int count = 1) {
    for (int i = 0; i < count; ++i) f().keyboard.push(stroke);
  }
  void type(const std::string& text) {
    for (char c : text) f().keyboard.push(pc::typed(static_cast<uint8_t>(c)));
  }
  // The cursor to the first text column of the row.
  void totext(int row) {
    key(pc::kDown, row - 1);
    key(pc::kTab);
  }
  // Runs the loop until the keys are used up.
  void run() {
    try {
      editloop(f().editor, f().current);
    } catch (const std::runtime_error&) {
      // out of keys, waiting in the next turn
    }
  }
  // The bytes a save would write.
  std::string written() {
    std::string bytes;
    LineScratch scratch;
    const FileBlock& file = f().file();
    for (const LineRecord* line = file.topoffile->next; line != file.endoffile; line = line->next) {
      const LineBytes part = linebytes(file, line, file.endoffile, scratch);
      bytes.append(part.text);
      bytes.append(part.lineend);
    }
    return bytes;
  }

  std::unique_ptr<testing::ScreenFixture> screen_;
};

TEST_F(PasteLoop, ThreeLinesGoIntoTheMiddleOfALineInEitherInsertState) {
  for (const bool insert : {false, true}) {
    SCOPED_TRACE(insert ? "insert" : "replace");
    fresh();
    if (insert) key(pc::kInsert);
    totext(14);
    key(pc::kRight, 2);
    f().keyboard.pushpaste("alpha\nbeta\ngamma");
    run();
    EXPECT_EQ(linesof(f().file()), (Lines{"one", "two", "thalpha", "beta", "gammaree", "four", "five"}));
    EXPECT_EQ(f().file().changessincesave, 1);
    EXPECT_EQ(checkfile(f().file()), "");
    // The cursor stands after the pasted text.
    EXPECT_EQ(f().display().cursorrow, 16);
    EXPECT_EQ(f().display().cursorcolumn, 11);
    EXPECT_EQ(f().port.beeps, 0);
  }
}

TEST_F(PasteLoop, WhatWasTypedIsTakenBackFirst) {
  totext(12);
  type("ONE");
  key(pc::kDown);
  f().keyboard.pushpaste("X\nY");
  run();
  EXPECT_EQ(linesof(f().file()), (Lines{"ONE", "twoX", "Y", "three", "four", "five"}));
  EXPECT_EQ(f().file().changessincesave, 2);
}

TEST_F(PasteLoop, OnTheCommandLineTheFirstLineIsInsertedAndNothingRuns) {
  type("ab");
  key(pc::kLeft);
  f().keyboard.pushpaste("XY\ntop");
  run();
  EXPECT_EQ(f().port.rowtext(1).substr(0, 12), "===>aXYb    ");
  EXPECT_EQ(linesof(f().file()), (Lines{"one", "two", "three", "four", "five"}));
  EXPECT_EQ(f().file().changessincesave, 0);
  EXPECT_TRUE(f().editor.messages.queue.empty());
}

TEST_F(PasteLoop, InThePrefixAreaItIsDroppedWithTheAlarm) {
  key(pc::kDown, 11);
  key(pc::kLeft, 3);
  f().keyboard.pushpaste("dropped\n");
  run();
  EXPECT_EQ(f().port.beeps, 1);
  EXPECT_EQ(linesof(f().file()), (Lines{"one", "two", "three", "four", "five"}));
  EXPECT_EQ(f().file().changessincesave, 0);
}

TEST_F(PasteLoop, OnTopOfFileAndEndOfFileTheLinesAreAdded) {
  totext(11);
  f().keyboard.pushpaste("first\n");
  run();
  EXPECT_EQ(linesof(f().file()), (Lines{"first", "one", "two", "three", "four", "five"}));

  // A Makefile's recipe line keeps its tab when written.
  key(pc::kDown, 6);
  f().keyboard.pushpaste("all:\n\tcc x.c\n");
  run();
  EXPECT_EQ(written(), "first\none\ntwo\nthree\nfour\nfive\nall:\n\tcc x.c\n");
}

TEST_F(PasteLoop, APasteThatCouldNotBeHeldSaysSoAndChangesNothing) {
  totext(12);
  f().keyboard.pushlostpaste();
  run();
  ASSERT_EQ(f().editor.messages.queue.size(), 1u);
  EXPECT_EQ(f().editor.messages.queue[0].text, "Out of memory. The pasted text was not inserted");
  EXPECT_EQ(linesof(f().file()), (Lines{"one", "two", "three", "four", "five"}));
  EXPECT_EQ(f().file().changessincesave, 0);
}

TEST_F(PasteLoop, TenMegabytesLoseNothing) {
  std::string pasted;
  std::string expected = "one\ntwo\nthree\nfour\nfive\n";
  for (int i = 0; pasted.size() < (10u << 20); ++i) {
    const std::string line = "line " + std::to_string(i) + " of the quick brown fox";
    pasted += line + "\r\n";
    expected += line + "\n";
  }
  totext(17);
  f().keyboard.pushpaste(pasted);
  run();
  EXPECT_TRUE(written() == expected);
  EXPECT_EQ(f().file().changessincesave, 1);
  EXPECT_EQ(checkfile(f().file()), "");
}

}  // namespace
}  // namespace ostrel
