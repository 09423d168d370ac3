#include "edit/linecommands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editfixture.h"
#include "store/linerecord.h"

namespace ostrel {
namespace {

using testing::lineat;
using testing::linesof;
using testing::Messages;
using testing::Handler;
using Lines = std::vector<std::string>;

class LineCommands : public testing::EditFixture {};

const Lines kFive = {"one", "two", "three", "four", "five"};

TEST_F(LineCommands, DeleteTargetsAndTheLineThatBecomesCurrent) {
  struct Case {
    std::string text;
    Lines lines;
    int from;
    int rc;
    Lines after;
    int line;             // the current line afterwards
    std::string message;
    Messages posted;
  };
  const Case cases[] = {
      {"DE", kFive, 2, 0, {"one", "three", "four", "five"}, 2, "", {}},
      {"DELETE 3", kFive, 2, 0, {"one", "five"}, 2, "", {}},
      {"DE /four/", kFive, 1, 0, {"four", "five"}, 1, "", {}},
      {"DE *", kFive, 4, 0, {"one", "two", "three"}, 4, "", {}},
      {"DE *", kFive, 1, 0, {}, 1, "", {"E:Warning: file is empty"}},
      {"DE", {"only"}, 1, 0, {}, 1, "", {"E:Warning: file is empty"}},
      // Top-of-File is never deleted: the range from it ends before the target.
      {"DE 2", kFive, 0, 0, {"two", "three", "four", "five"}, 0, "", {}},
      {"DE", {}, 0, 0, {}, 0, "", {"E:Warning: file is empty"}},
      {"DE", kFive, 6, 2, kFive, 6, "Target line does not follow current line", {}},
      {"DE -1", kFive, 3, 2, kFive, 3, " Target \"1\" not found", {}},
      {"DE /zzz/", kFive, 1, 2, kFive, 1, " Target \"zzz\" not found", {}},
      {"DE 2x", kFive, 1, 5, kFive, 1, "Not a valid number: 2x", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text + " from " + std::to_string(c.from));
    make(c.lines, c.from);
    const Outcome out = run(deletecommand, c.text);
    EXPECT_EQ(out.rc, c.rc);
    EXPECT_EQ(out.message, c.message);
    EXPECT_EQ(linesof(*file), c.after);
    EXPECT_EQ(out.line, c.line);
    EXPECT_EQ(takemessages(), c.posted);
    // Refused commands, and a delete in an empty file, must not mark the file as changed.
    EXPECT_EQ(file->changed(), c.after != c.lines);
    EXPECT_EQ(checkfile(*file), "");
    EXPECT_EQ(checkrecoverlist(editor), "");
  }
}

// The deleted b, c and d come back from the front: REC gives b, then RECOVER 2 gives c and d. Each
// batch goes right after the current line e, so the later batch stands before the earlier one.
TEST_F(LineCommands, RecoverBringsBackTheLatestDeletionFirstInItsOrder) {
  make({"a", "b", "c", "d", "e", "f"}, 2);
  ASSERT_EQ(run(deletecommand, "DE 3").rc, 0);  // b c d
  EXPECT_EQ(linesof(*file), (Lines{"a", "e", "f"}));

  Outcome out = run(recovercommand, "REC");
  EXPECT_EQ(out.rc, 0);
  // After the current line, the line that followed the deleted ones.
  EXPECT_EQ(linesof(*file), (Lines{"a", "e", "b", "f"}));
  EXPECT_EQ(out.line, 2) << "the current line (e) does not move";
  EXPECT_EQ(file->currentline->text(), "e");
  EXPECT_EQ(takemessages(), (Messages{"I:1 line recovered."}));

  out = run(recovercommand, "RECOVER 2");
  EXPECT_EQ(out.rc, 0);
  EXPECT_EQ(linesof(*file), (Lines{"a", "e", "c", "d", "b", "f"}));
  EXPECT_EQ(takemessages(), (Messages{"I:2 lines recovered."}));
  EXPECT_EQ(checkfile(*file), "");

  // Nothing left: 3 with the count as the message.
  out = run(recovercommand, "REC");
  EXPECT_EQ(out.rc, 3);
  EXPECT_EQ(out.message, "0 lines recovered.");
  // One delete and two recoveries make 3: a recovery counts once, however many lines it brings
  // back.
  EXPECT_EQ(file->changessincesave, 3) << "nothing came back, nothing changed";
}

TEST_F(LineCommands, RecoverTwentyWithTenKeptAndTheInsertionPoints) {
  Lines twelve;
  for (int i = 1; i <= 12; ++i) twelve.push_back("l" + std::to_string(i));
  make(twelve, 1);
  ASSERT_EQ(run(deletecommand, "DE *").rc, 0);
  takemessages();
  // At End-of-File the lines come back before it; only ten were kept.
  file->currentline = file->endoffile;
  const Outcome out = run(recovercommand, "REC 20");
  // Of the twelve deleted lines, l1 to l10 are left to recover. Asking for 20 gives 3 because
  // fewer came back than were wanted, even though the ten are in the file again.
  EXPECT_EQ(out.rc, 3);
  EXPECT_EQ(out.message, "10 lines recovered.");
  EXPECT_EQ(linesof(*file), (Lines{"l1", "l2", "l3", "l4", "l5", "l6", "l7", "l8", "l9", "l10"}));
  EXPECT_EQ(file->changessincesave, 2) << "the delete and the recovery";
  EXPECT_EQ(checkfile(*file), "");

  // On Top-of-File they come back at the start.
  file->currentline = lineat(*file, 1);
  ASSERT_EQ(run(deletecommand, "DE 2").rc, 0);   // l1 l2
  file->currentline = file->topoffile;
  // The code is 3 although both lines are back: the star acts like a count that the list cannot
  // fill.
  EXPECT_EQ(run(recovercommand, "REC *").rc, 3);
  EXPECT_EQ(linesof(*file), (Lines{"l1", "l2", "l3", "l4", "l5", "l6", "l7", "l8", "l9", "l10"}));
}

TEST_F(LineCommands, RecoverRefusesCountsBelowOne) {
  make(kFive, 1);
  const struct {
    const char* text;
    // Zero is a number but no usable count, while a minus sign already fails as a number, so the
    // two get different messages under the same code 5.
    const char* message;
  } cases[] = {{"REC 0", "Invalid operand"}, {"REC -1", "Not a valid number: -1"}, {"REC x", "Not a valid number: x"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const Outcome out = run(recovercommand, c.text);
    EXPECT_EQ(out.rc, 5);
    EXPECT_EQ(out.message, c.message);
    EXPECT_EQ(linesof(*file), kFive);
  }
}

TEST_F(LineCommands, AddBlankLines) {
  struct Case {
    std::string text;
    int from;
    int rc;
    Lines after;
    int line;
    int changes;
  };
  // Unlike a delete or a recovery, ADD counts one change for each line added. From End-of-File the
  // current line stays on End-of-File, which three new lines push from 6 to 9. A 0 succeeds and
  // changes nothing.
  const Case cases[] = {
      {"A", 2, 0, {"one", "two", " ", "three", "four", "five"}, 2, 1},
      {"ADD 3", 5, 0, {"one", "two", "three", "four", "five", " ", " ", " "}, 5, 3},
      // End-of-File: after the last line. Top-of-File: the first new line becomes current.
      {"ADD 3", 6, 0, {"one", "two", "three", "four", "five", " ", " ", " "}, 9, 3},
      {"A 2", 0, 0, {" ", " ", "one", "two", "three", "four", "five"}, 1, 2},
      {"A 0", 2, 0, kFive, 2, 0},
      {"A x", 2, 5, kFive, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text + " from " + std::to_string(c.from));
    make(kFive, c.from);
    const Outcome out = run(addcommand, c.text);
    EXPECT_EQ(out.rc, c.rc);
    EXPECT_EQ(linesof(*file), c.after);
    EXPECT_EQ(out.line, c.line);
    EXPECT_EQ(file->changessincesave, c.changes);
    EXPECT_EQ(checkfile(*file), "");
  }
}

TEST_F(LineCommands, AReadOnlyFileKeepsItsLines) {
  const struct {
    Handler handler;
    const char* text;
  } cases[] = {{deletecommand, "DE"}, {recovercommand, "REC"}, {addcommand, "ADD 3"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    make(kFive, 2);
    file->readonly = true;
    // Nothing has been deleted in this test, so REC would otherwise give 3; the 12 shows that
    // read-only is checked first.
    const Outcome out = run(c.handler, c.text);
    EXPECT_EQ(out.rc, 12);
    EXPECT_EQ(out.message, "File is read-only");
    EXPECT_EQ(linesof(*file), kFive);
    EXPECT_FALSE(file->changed());
  }
}

}  // namespace
}  // namespace ostrel
