// The moving, locating and changing commands as the command line runs them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "command/dispatcher.h"
#include "editfixture.h"
#include "store/linenumbers.h"

namespace ostrel {
namespace {

using testing::linesof;

// Each test builds its file with make() and passes the line to docommand() itself, with the real
// handlers in place.
class CommandLine : public testing::EditFixture {};

TEST_F(CommandLine, LocatingWordsAndAbbreviationsReachTheirHandlers) {
  const std::vector<std::string> lines = {"alpha", "beta", "gamma", "delta", "epsilon", "zeta", "eta"};
  struct Case {
    std::string text;
    int from;
    int rc;
    int line;
    std::vector<std::string> posted;
  };
  const Case cases[] = {
      {"3", 1, 0, 4, {}},
      {"-", 4, 0, 3, {}},
      {"+2", 1, 0, 3, {}},
      {":6", 1, 0, 6, {}},
      {"/eta/", 1, 0, 2, {}},
      {"-/alpha/", 5, 0, 1, {}},
      {"~/a/", 2, 0, 5, {}},
      {"NEXT3", 1, 0, 4, {}},
      {"n", 1, 0, 2, {}},
      {"d 2", 1, 0, 3, {}},
      {"u", 3, 0, 2, {}},
      {"t", 3, 1, 0, {"I:Top of File"}},
      {"b", 3, 0, 7, {"I:End of File"}},
      {"l +99999", 3, 0, 8, {"I:End of File"}},
      {"f eps", 1, 0, 5, {}},
      {"fo half", 1, 1, 8, {}},
      {"/nothing/", 1, 2, 1, {"E: Target \"nothing\" not found"}},
      {"d x", 1, 5, 1, {"E:Not a valid number: x"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    make(lines, c.from);
    // docommand() rewrites the text it is given into what the command line shows next, so it gets
    // a copy.
    std::string text = c.text;
    EXPECT_EQ(docommand(editor, current, text, Origin::Typed), c.rc);
    EXPECT_EQ(linenumber(*file, file->currentline), c.line);
    EXPECT_EQ(takemessages(), c.posted);
  }
}

TEST_F(CommandLine, ChangeFromTheCommandLine) {
  make({"a cat", "a dog", "cat food"}, 1);
  std::string text = "c/cat/bird/ * *";
  EXPECT_EQ(docommand(editor, current, text, Origin::Typed), 0);
  EXPECT_EQ(linesof(*file), (std::vector<std::string>{"a bird", "a dog", "bird food"}));
  EXPECT_EQ(takemessages(), (std::vector<std::string>{"I:2 occurrences changed on 2 lines"}));
  EXPECT_EQ(text, "");   // a successful command empties the command line

  text = "c/cow/ox/ *";
  EXPECT_EQ(docommand(editor, current, text, Origin::Typed), 4);
  EXPECT_EQ(takemessages(), (std::vector<std::string>{"E: \"cow\" not found. No lines changed"}));
}

TEST_F(CommandLine, QuitIsRefusedForAChangedFile) {
  make({"a"}, 1);
  // A real change is needed first, since QUIT refuses only a file that has been changed.
  std::string text = "c/a/b/";
  ASSERT_EQ(docommand(editor, current, text, Origin::Typed), 0);
  takemessages();
  text = "quit";
  EXPECT_EQ(docommand(editor, current, text, Origin::Typed), 12);
  EXPECT_EQ(takemessages(), (std::vector<std::string>{"E:File has been changed. Use QQuit to quit anyway"}));
  ASSERT_NE(current, nullptr);
  // The operand becomes the exit code. This is the only file in the ring, so closing it leaves
  // current null, and nothing may use it afterwards.
  text = "qq 3";
  EXPECT_EQ(docommand(editor, current, text, Origin::Typed), 0);
  EXPECT_EQ(current, nullptr);
  EXPECT_EQ(editor.exitcode, 3);
}

TEST_F(CommandLine, ColumnSplitJoinAndSortWordsReachTheirHandlers) {
  struct Case {
    std::string text;
    bool upper;   // CASE UPPER: the dispatcher upper-cases the line first
    int rc;
    std::vector<std::string> after;
    int pointer;
  };
  const std::vector<std::string> lines = {"cab", "xyz"};
  // With the column pointer at 2, on the a of cab, cl 2 moves it to 4, ci puts Q in front of the
  // a, cr and cov put it in the a's place, and cd removes the a. Under CASE UPPER the changed line
  // is stored in upper case as a whole, cab becoming CQAB, while xyz stays as it is. The sort
  // cases compare column 1 only, where c comes before x.
  const Case cases[] = {
      {"cl 2", false, 0, lines, 4},
      {"ci Q", false, 0, {"cQab", "xyz"}, 2},
      {"ci q", true, 0, {"CQAB", "xyz"}, 2},
      {"cr Q", false, 0, {"cQb", "xyz"}, 2},
      {"cov Q", false, 0, {"cQb", "xyz"}, 2},
      {"cd", false, 0, {"cb", "xyz"}, 2},
      {"cla", false, 0, lines, 511},
      {"cf", false, 0, lines, 1},
      {"sp 2", false, 0, {"c", "ab", "xyz"}, 2},
      {"j", false, 0, {"cab xyz"}, 2},
      {"spltjoin", false, 3, lines, 2},
      {"sort * 1 1", false, 0, {"cab", "xyz"}, 2},
      {"sort * d 1 1", false, 0, {"xyz", "cab"}, 2},
      {"sor * 1 1", false, -1, lines, 2},   // SORT takes four letters: a macro name
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    make(lines, 1);
    // Set again for each case, because several of the commands move it.
    file->columnpointer = 2;
    file->casemixed = !c.upper;
    std::string text = c.text;
    EXPECT_EQ(docommand(editor, current, text, Origin::Typed), c.rc);
    EXPECT_EQ(linesof(*file), c.after);
    EXPECT_EQ(file->columnpointer, c.pointer);
    // Messages are not compared here, but they must be taken so that none are left for the next
    // case.
    takemessages();
  }
}

TEST_F(CommandLine, LineCommandsByTheirShortestNames) {
  const std::vector<std::string> lines = {"one", "two", "three"};
  struct Case {
    std::string text;
    int from;
    int rc;
    std::vector<std::string> after;
    int line;
    std::vector<std::string> posted;
    std::string left;  // what the command line shows next
  };
  const Case cases[] = {
      {"de", 1, 0, {"two", "three"}, 1, {}, ""},
      {"d", 1, 0, lines, 2, {}, ""},  // D is DOWN
      {"a", 1, 0, {"one", " ", "two", "three"}, 1, {}, ""},
      {"o X", 2, 0, {"one", "Xwo", "three"}, 2, {}, ""},
      {"upp 2", 1, 0, {"ONE", "TWO", "three"}, 1, {}, ""},
      {"low", 1, 0, lines, 1, {}, ""},
      {"hext", 1, 0, lines, 1, {"I:6F6E65", "I: o n e"}, ""},
      {"de *", 1, 0, {}, 1, {"E:Warning: file is empty"}, ""},
      {"res", 1, 0, lines, 1, {}, ""},
      {"si", 1, 3, lines, 1, {"E:Cursor not in a valid field"}, "si"},
      {"sos linea", 1, 3, lines, 1, {"E:Cursor not in file area."}, "sos linea"},
      {"cur home", 1, 0, lines, 1, {}, ""},
      {"u 9", 2, 0, lines, 0, {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    make(lines, c.from);
    std::string text = c.text;
    EXPECT_EQ(docommand(editor, current, text, Origin::Typed), c.rc);
    EXPECT_EQ(linesof(*file), c.after);
    EXPECT_EQ(linenumber(*file, file->currentline), c.line);
    EXPECT_EQ(takemessages(), c.posted);
    // Results other than 0 keep the typed text here, as with si and its 3. de * posts an E:
    // message but answers 0, so its text is emptied.
    EXPECT_EQ(text, c.left);
  }
}

TEST_F(CommandLine, RecoverWithFewerLinesKeptShowsTheCountAsAnError) {
  std::vector<std::string> twelve;
  for (int i = 1; i <= 12; ++i) twelve.push_back("l" + std::to_string(i));
  make(twelve, 1);
  std::string text = "de *";
  ASSERT_EQ(docommand(editor, current, text, Origin::Typed), 0);
  takemessages();
  // Twelve lines were deleted but only ten are kept, so asking for 20 brings back ten, with result
  // 3 and the count posted as an error.
  text = "rec 20";
  EXPECT_EQ(docommand(editor, current, text, Origin::Typed), 3);
  EXPECT_EQ(takemessages(), (std::vector<std::string>{"E:10 lines recovered."}));
  EXPECT_EQ(linesof(*file).size(), 10u);
  EXPECT_EQ(file->currentline, file->endoffile) << "the current line does not move";
  // The current line still stands at the end of the file, where de * would find nothing below it;
  // it has to go to the first line for all ten to be deleted.
  file->currentline = file->topoffile->next;
  text = "de *";
  ASSERT_EQ(docommand(editor, current, text, Origin::Typed), 0);
  takemessages();
  // Three of the ten are asked for, so the request is met in full: result 0 and an I: message.
  text = "rec 3";
  EXPECT_EQ(docommand(editor, current, text, Origin::Typed), 0);
  EXPECT_EQ(takemessages(), (std::vector<std::string>{"I:3 lines recovered."}));
  EXPECT_EQ(linesof(*file), (std::vector<std::string>{"l1", "l2", "l3"}));
}

}  // namespace
}  // namespace ostrel
