// UNDO and REDO through the command line: each turn one step, the file and
// where the user stood put back exactly, the change counters, the limits.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "command/dispatcher.h"
#include "core/editor.h"
#include "editfixture.h"
#include "store/fileblock.h"
#include "store/journal.h"
#include "store/linenumbers.h"
#include "store/linestore.h"

namespace ostrel {
namespace {

using testing::lineat;
using testing::linesof;
using Lines = std::vector<std::string>;
using testing::Messages;

// Where the user is and what the file holds.
struct State {
  // Text of the lines from the first to the last, without any record pointers, so two states can
  // be compared after the records have moved.
  Lines lines;
  int current = 0;
  bool operator==(const State&) const = default;
};

// Runs commands through docommand as the main loop does and reads back the file's state and the
// messages. A test calls start first, since turn, state and the marks work on the file it makes.
class Undo : public testing::EditFixture {
 protected:
  // Makes the file and then starts its journal, so the given lines are the text before the first
  // step and cannot themselves be undone.
  FileBlock& start(const Lines& lines, int currentline = 0) {
    FileBlock& f = make(lines, currentline);
    startjournal(f);
    return f;
  }

  // One turn of the main loop that runs the commands.
  int turn(std::initializer_list<std::string> commands) {
    // What runs between beginturn and endturn becomes one undo step, however many commands it
    // holds. The return code is that of the last command.
    beginturn(editor);
    int code = 0;
    for (const std::string& command : commands) {
      // Elements of an initializer_list are const, so docommand gets a copy and the command stays
      // as written for later comparisons.
      std::string text = command;
      code = docommand(editor, current, text, Origin::Typed);
    }
    endturn(editor);
    // An empty string means checkfile found nothing wrong, so the file's structure is checked
    // after each turn, UNDO and REDO included.
    EXPECT_EQ(checkfile(*file), "");
    return code;
  }
  int turn(const std::string& command) { return turn({command}); }

  // Holds the number of the current line, not its record, so that states taken at different times
  // compare by position.
  State state() const { return {linesof(*file), linenumber(*file, file->currentline)}; }

  // Takes the waiting messages and gives the last one, or an empty string if there is none.
  // Messages start with I: for information and E: for an error.
  std::string lastinfo() {
    const auto texts = takemessages();
    return texts.empty() ? std::string() : texts.back();
  }
};

const Lines kLines = {"alpha one", "beta two", "gamma three", "delta four", "epsilon five", "zeta six"};

TEST_F(Undo, EachCommandIsTakenBackAndPutAgain) {
  struct Case {
    std::string command;
    // The line that is current when the command runs.
    int from;
  };
  // Each case starts on a new file but in the same editor. RECOVER needs lines deleted earlier,
  // and the DELETE case runs just before it, so the order matters.
  const Case cases[] = {
      {"CHANGE /a/A/ * *", 1},  {"SORT * D 1 5", 1},   {"JOIN", 2},          {"SPLIT 4", 3},
      {"CDELETE 3", 2},         {"CINSERT xyz", 4},    {"CHANGE /e// 3 *", 2},
      {"DELETE 2", 2},          {"RECOVER 2", 3},      {"ADD 2", 3},         {"OVERLAY xy", 2},
      {"UPPERCAS 3", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    start(kLines, c.from);
    file->marks[6] = lineat(*file, 5);
    const State before = state();
    turn(c.command);
    const State after = state();
    // A command that changed nothing would pass the checks below without testing anything.
    ASSERT_NE(after.lines, before.lines);
    // Drops the command's own messages, so that lastinfo below can find only what UNDO said.
    takemessages();
    EXPECT_EQ(turn("UNDO"), 0);
    EXPECT_EQ(state(), before);
    EXPECT_EQ(file->marks[6], lineat(*file, 5));
    // rfind with position 0 tests for a beginning. The line count that follows differs from
    // command to command and is left open.
    EXPECT_EQ(lastinfo().rfind("I:Undone: " + c.command + ", ", 0), 0u);
    EXPECT_EQ(turn("REDO"), 0);
    EXPECT_EQ(state(), after);
    EXPECT_EQ(turn("UNDO"), 0);
    EXPECT_EQ(state(), before);
  }
}

// A step keeps a sort's old order as the places the lines came from: sorts of
// ranges inside a larger file, one after another in one turn and on their
// own, go back and forth exactly, with the records (and so the marks) and
// every line's number as they were.
TEST_F(Undo, SortsOfRangesInsideAFileGoBackAndForthExactly) {
  Lines lines;
  for (int i = 0; i < 40; ++i) lines.push_back(std::to_string((i * 7) % 5) + " line " + std::to_string(i));
  start(lines, 5);
  // The records themselves are kept, since equal text alone would not show that marks still point
  // to the right lines.
  std::vector<LineRecord*> records;
  for (int n = 1; n <= 40; ++n) records.push_back(lineat(*file, n));
  const State before = state();
  turn({"SORT 12 1 1", ":20", "SORT 15 D 1 1"});
  const State between = state();
  turn({":1", "SORT * 1 1"});
  const State after = state();
  // Stable: the lines of one key keep the order they stood in.
  for (std::size_t i = 1; i < after.lines.size(); ++i) {
    ASSERT_LE(after.lines[i - 1][0], after.lines[i][0]);
    // The earlier sorts moved lines within separate ranges and kept equal keys in order, the
    // descending one too. So the numbers of one key must still rise through the whole file.
    if (after.lines[i - 1][0] == after.lines[i][0]) {
      EXPECT_LT(std::stoi(after.lines[i - 1].substr(7)), std::stoi(after.lines[i].substr(7)));
    }
  }
  // The second round shows that steps put back by REDO can be undone again just as exactly.
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(turn("UNDO"), 0);
    EXPECT_EQ(state().lines, between.lines);  // the current line: where the step's first change was
    EXPECT_EQ(turn("UNDO"), 0);
    EXPECT_EQ(state(), before);
    for (int n = 1; n <= 40; ++n) EXPECT_EQ(lineat(*file, n), records[static_cast<std::size_t>(n - 1)]);
    EXPECT_EQ(turn("REDO"), 0);
    EXPECT_EQ(state(), between);
    EXPECT_EQ(turn("REDO"), 0);
    EXPECT_EQ(state(), after);
  }
  // Checks the other direction too: from a record to its number, after the last REDO has moved the
  // records once more.
  for (int n = 1; n <= 40; ++n) EXPECT_EQ(linenumber(*file, lineat(*file, n)), n);
}

TEST_F(Undo, TheMessageCountsTheLinesAndNothingLeftIsReturnCodeFour) {
  start(kLines, 1);
  turn("CHANGE /e/E/ * *");
  takemessages();
  EXPECT_EQ(turn("UNDO"), 0);
  // Each of the six lines has an e, so all six count, however many were changed within a line.
  EXPECT_EQ(lastinfo(), "I:Undone: CHANGE /e/E/ * *, 6 lines");
  EXPECT_EQ(turn("UNDO"), 4);
  EXPECT_EQ(lastinfo(), "E:Nothing to undo");
  turn("REDO");
  EXPECT_EQ(lastinfo(), "I:Redone: CHANGE /e/E/ * *, 6 lines");
  EXPECT_EQ(turn("REDO"), 4);
  EXPECT_EQ(lastinfo(), "E:Nothing to redo");
}

TEST_F(Undo, CommandsOfOneTurnAreOneStep) {
  start(kLines, 1);
  const State before = state();
  turn({"CHANGE /a/A/ 1", "JOIN", "SPLIT 3"});
  turn("UNDO");
  EXPECT_EQ(state(), before);
  // Code 4 shows that the three commands left one step, not three.
  EXPECT_EQ(turn("UNDO"), 4);
}

TEST_F(Undo, ANewChangeDropsWhatCouldBeRedone) {
  start(kLines, 1);
  turn("CHANGE /a/A/ 1");
  turn("UNDO");
  // The undone change of a to A waited for REDO. This change starts from the text before it, so
  // that step no longer fits and is dropped.
  turn("CHANGE /l/L/ 1");
  EXPECT_EQ(turn("REDO"), 4);
  turn("UNDO");
  EXPECT_EQ(linesof(*file), kLines);
}

TEST_F(Undo, CountsAndStarTakeBackSeveralSteps) {
  start(kLines, 1);
  // states[n] is the state after n steps, with the starting text at 0.
  std::vector<State> states{state()};
  for (const char* command : {"CHANGE /a/A/ 1", "JOIN", "CHANGE /e/E/ *", "SPLIT 2"}) {
    turn(command);
    states.push_back(state());
  }
  takemessages();
  turn("UNDO 3");
  EXPECT_EQ(state(), states[1]);
  // Of four steps three go back, which leaves states[1], and JOIN was the last one taken back.
  // Nine lines is more than the file ever holds: the count adds up over the steps, so a line can
  // count more than once.
  EXPECT_EQ(lastinfo(), "I:Undone: 3 steps, the last JOIN, 9 lines");
  turn("REDO *");
  EXPECT_EQ(state(), states[4]);
  // A count beyond the steps there are is no error: the four are undone and the message says they
  // were all.
  turn("UNDO 9");
  EXPECT_EQ(state(), states[0]);
  EXPECT_EQ(lastinfo().rfind("I:Undone: 4 steps (all there were)", 0), 0u);
  EXPECT_EQ(turn("UNDO *"), 4);
}

TEST_F(Undo, BackAtTheSavedTextTheFileCountsAsUnchanged) {
  start(kLines, 1);
  EXPECT_FALSE(file->changed());
  turn("CHANGE /a/A/ 1");
  EXPECT_TRUE(file->changed());
  turn("UNDO");
  EXPECT_FALSE(file->changed());
  turn("REDO");
  EXPECT_TRUE(file->changed());
  // A save makes the changed text the unchanged one.
  file->changessincesave = 0;
  // Stands in for a save, together with the counter set to 0. From here the text with the change
  // is the unchanged one, and undoing it leads away from the saved state.
  journalsaved(*file);
  turn("UNDO");
  EXPECT_TRUE(file->changed());
  turn("REDO");
  EXPECT_FALSE(file->changed());
  // Once a new change drops the saved state's steps it cannot come back.
  turn("UNDO");
  turn("CHANGE /b/B/ 1");
  // The text is again the one the file started with, but the saved one was "Alpha one", and its
  // step is gone. So the file still counts as changed.
  turn("UNDO");
  EXPECT_TRUE(file->changed());
}

TEST_F(Undo, RefusedInAReadOnlyFileAndWithUndoOff) {
  start(kLines, 1);
  turn("CHANGE /a/A/ 1");
  const State after = state();
  file->readonly = true;
  takemessages();
  EXPECT_EQ(turn("UNDO"), 12);
  EXPECT_EQ(lastinfo(), "E:File is read-only");
  EXPECT_EQ(state(), after);
  file->readonly = false;
  EXPECT_EQ(turn("SET UNDO OFF"), 0);
  // Code 4 and not 12: the file can be written again, but switching undo off has dropped the step
  // made before.
  EXPECT_EQ(turn("UNDO"), 4);
  EXPECT_EQ(state(), after);
  turn("QUERY UNDO");
  EXPECT_EQ(lastinfo(), "I:Undo Off");
  // Switched on again, undo begins at the text as it stands.
  turn("SET UNDO 50 8");
  turn("CHANGE /l/L/ 1");
  turn("UNDO");
  EXPECT_EQ(state().lines, after.lines);
  EXPECT_EQ(turn("UNDO"), 4);
  turn("QUERY UNDO");
  // The step just undone is no longer counted as kept, but it is still there for REDO.
  EXPECT_EQ(lastinfo(), "I:Undo 50 steps, 8 MiB; kept: 0 steps, 1 to redo, 0.0 MiB");
  // A limit of no steps is refused with code 5; OFF is the way to switch undo off.
  EXPECT_EQ(turn("SET UNDO 0"), 5);
}

TEST_F(Undo, TheStepLimitDropsTheOldestSteps) {
  start(kLines, 1);
  turn("SET UNDO 2");
  for (const char* command : {"CHANGE /a/A/ 1", "CHANGE /e/E/ 1", "CHANGE /o/O/ 1"}) turn(command);
  takemessages();
  turn("UNDO *");
  EXPECT_EQ(lastinfo().rfind("I:Undone: 2 steps", 0), 0u);
  // The change of a to A was the oldest of three steps with a limit of two. Its step is gone, so
  // its text stays after UNDO *.
  EXPECT_EQ(linesof(*file)[0], "Alpha one");
}

TEST_F(Undo, AStepLargerThanTheBudgetIsKeptAloneAndTheUserToldOnce) {
  // 30000 lines of 60 bytes are 1.8 million bytes, more than the 1 MiB set below, so changing them
  // all goes over the budget.
  Lines big(30000, std::string(60, 'x'));
  start(big, 1);
  turn("SET UNDO 100 1");
  turn("CHANGE /y/z/ 1");  // nothing changes: no step
  // A small step that fits. The large one after it pushes it out, which is why one step is left at
  // the end.
  turn("CHANGE /x/y/ 1");
  takemessages();
  turn("CHANGE /x/y/ * *");
  const std::string told = "E:The last change is larger than the undo memory: only it can be undone";
  EXPECT_EQ(takemessages().back(), told);
  turn("CHANGE /y/w/ * *");
  // The second change is as large as the first, but the user has been told already.
  for (const std::string& text : takemessages()) EXPECT_NE(text, told);
  EXPECT_EQ(journalsteps(*file), 1u);
  turn("UNDO 5");
  EXPECT_EQ(journalsteps(*file), 0u);
  // The text between the two large changes: just the last one could be taken back, though five
  // were asked for.
  EXPECT_EQ(linesof(*file)[0], std::string(60, 'y'));
}

TEST_F(Undo, AFileMadeAgainHasNoSteps) {
  start(kLines, 1);
  turn("CHANGE /a/A/ 1");
  // Starting the journal again drops the steps but leaves the text, which becomes the new starting
  // point.
  startjournal(*file);  // as a load does
  EXPECT_EQ(turn("UNDO"), 4);
}

// Random changes on small files, each turn checked against the state before
// it on the way back and the state after it on the way forward.
TEST_F(Undo, RandomTurnsGoBackAndForthExactly) {
  // A fixed seed gives the same rounds on each run, so the round and step in a failure message can
  // be found again.
  std::mt19937 random(20261225);
  auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  const char* words[] = {"a", "b", "ab", "x", "  ", "q r"};
  for (int round = 0; round < 200; ++round) {
    Lines lines;
    for (int i = pick(0, 8); i > 0; --i) lines.push_back(std::string(words[pick(0, 5)]) + words[pick(0, 5)]);
    if (lines.empty()) lines.push_back(" ");
    start(lines, 1);
    std::vector<State> states{state()};
    for (int step = 0; step < 12; ++step) {
      beginturn(editor);
      for (int part = pick(1, 3); part > 0; --part) {
        const int size = file->size();
        // Reaches from 0 to size + 1, so the places before the first line and behind the last are
        // tried as well.
        const int line = pick(0, size + 1);
        std::string text;
        switch (pick(0, 11)) {
          case 0: text = ":" + std::to_string(pick(1, size + 1)); break;
          case 1: text = "CHANGE /" + std::string(words[pick(0, 3)]) + "/" + words[pick(0, 5)] + "/ " +
                         std::to_string(pick(1, 4)) + " *"; break;
          case 2: text = "JOIN"; break;
          case 3: text = "SPLIT " + std::to_string(pick(1, 5)); break;
          case 4: text = "SORT * " + std::string(pick(0, 1) ? "A" : "D") + " 1 3"; break;
          case 8: text = "DELETE " + std::to_string(pick(1, 3)); break;
          case 9: text = "ADD " + std::to_string(pick(1, 2)); break;
          case 10: text = "RECOVER " + std::to_string(pick(1, 3)); break;
          case 11: text = "UPPERCAS " + std::to_string(pick(1, 3)); break;
          case 5: {  // typed over the line
            LineRecord* record = lineat(*file, line);
            Message message;
            int truncations = 0;
            overlayline(words[pick(0, 5)], pick(0, 4), 6, *file, record, truncations, message);
            break;
          }
          case 6: {  // lines added, as input mode and a paste add them
            // Lines go in behind this one, so 0 adds at the top, and size is the highest allowed.
            // Each added line becomes the position for the next, which keeps them in order.
            LineRecord* position = lineat(*file, std::min(line, size));
            for (int i = pick(1, 3); i > 0; --i) {
              std::string added = words[pick(0, 5)];
              position = addline(*file, position, added);
            }
            break;
          }
          case 7: {  // a block deleted, as a prefix block does
            if (size == 0) break;
            const int first = pick(1, size);
            // The second bound lies one to three lines on and stops at size + 1, the place behind
            // the last line.
            deletelines(*file, lineat(*file, first), lineat(*file, std::min(size + 1, first + pick(1, 3))));
            break;
          }
        }
        // Cases 5 to 7 change the file directly and leave the text empty. The return code is not
        // checked, since a random command may have nothing to do.
        if (!text.empty()) docommand(editor, current, text, Origin::Typed);
        ASSERT_EQ(checkfile(*file), "");
      }
      endturn(editor);
      // A turn that changed no text adds no step, and its state is not stored. So states[n] stays
      // the state after n steps, as the two loops below need.
      if (journalsteps(*file) + 1 > states.size()) states.push_back(state());
    }
    ASSERT_EQ(journalsteps(*file) + 1, states.size());
    for (std::size_t i = states.size() - 1; i > 0; --i) {
      ASSERT_EQ(turn("UNDO"), 0);
      // Just the lines are compared on the way back, since UNDO puts the current line at the
      // step's first change. REDO must match the whole state.
      ASSERT_EQ(state().lines, states[i - 1].lines) << "round " << round << " undo to " << i - 1;
    }
    ASSERT_EQ(turn("UNDO"), 4);
    ASSERT_EQ(linesof(*file), states[0].lines);
    for (std::size_t i = 1; i < states.size(); ++i) {
      ASSERT_EQ(turn("REDO"), 0);
      ASSERT_EQ(state(), states[i]) << "round " << round << " redo to " << i;
    }
    // Deleted and recovered lines have gone back and forth with the steps, so the recover list
    // must still be in order too.
    ASSERT_EQ(checkrecoverlist(editor), "");
  }
}

}  // namespace
}  // namespace ostrel
