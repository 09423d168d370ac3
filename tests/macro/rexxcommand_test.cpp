// The commands a REXX macro sends to the editor's environment, through the
// scripted interpreter.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "command/history.h"
#include "scriptedfixture.h"
#include "store/filering.h"
#include "testmessages.h"

namespace ostrel::testing {
namespace {

using RexxCommandTest = ScriptedRexxTest;

TEST_F(RexxCommandTest, CommandsOnlyTheUserMayTypeAreRefused) {
  struct Case {
    const char* command;
    const char* message;
  };
  const Case cases[] = {
      {"QUERY TRUNC", "E:Not allowed in REXX macro: QUERY"},
      {"q trunc", "E:Not allowed in REXX macro: Q"},
      {"CANCEL", "E:Not allowed in REXX macro: CANCEL"},
      {"MACRO other", "E:Not allowed in REXX macro: MACRO"},
      {"REPEAT 2", "E:Not allowed in REXX macro: REPEAT"},
      {"* a note", "E:Not allowed in REXX macro: *"},
      // HELP stands for "MACRO help": the word is looked up after the synonym.
      {"HELP", "E:Not allowed in REXX macro: MACRO"},
      {"COMMAND QUERY TRUNC", "E:Not allowed in REXX macro: QUERY"},
      // The dispatcher cuts a second "&" itself: the word behind it decides.
      {"&&QUERY TRUNC", "E:Not allowed in REXX macro: QUERY"},
  };
  directory.write("other.mac", "SET TRUNC 33\n");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    clearmessages();
    rexx.returncodes.clear();
    EXPECT_EQ(runscript({c.command}), 0);
    EXPECT_EQ(rexx.returncodes, std::vector<int>{-3});
    EXPECT_EQ(messages(), std::vector<std::string>{c.message});
  }
  EXPECT_EQ(file().trunc, 511);
  EXPECT_EQ(filecount(editor), 1);
}

TEST_F(RexxCommandTest, ReturnCodesReachTheMacroAndTheMacrosCodeIsMacros) {
  // TOP always gives 1; a failed LOCATE 2; an unknown word -3, and it runs
  // no macro even where one of that name exists.
  directory.write("other.mac", "SET TRUNC 33\n");
  EXPECT_EQ(runscript({"TOP", "LOCATE /no such text/", "   &SET TRUNC 60", "other", "set wrap on"}, "", 7), 7);
  EXPECT_EQ(rexx.returncodes, (std::vector<int>{1, 2, 0, -3, 0}));
  EXPECT_EQ(messages(), (std::vector<std::string>{"I:Top of File", "E: Target \"no such text\" not found",
                                                 "I:Zone(s) adjusted to truncation column",
                                                 "E:Unknown command: OTHER"}));
  EXPECT_EQ(file().trunc, 60);
  EXPECT_TRUE(file().wrap);
  EXPECT_TRUE(editor.settings.implicitmacro);
  // The macro's commands are not the user's: the history holds the MACRO line.
  EXPECT_EQ(lastcmd(file()), "MACRO scripted");
}

TEST_F(RexxCommandTest, MsgAndEmsgPostTheTextBehindOneBlank) {
  EXPECT_EQ(runscript({"MSG hello world", "MSG", "EMSG", "MSG   three blanks", "msg lower case"}), 0);
  EXPECT_EQ(rexx.returncodes, (std::vector<int>{0, 0, 0, 0, 0}));
  EXPECT_EQ(messages(), (std::vector<std::string>{"I:hello world", "I: ", "E: ", "I:  three blanks",
                                                 "I:lower case"}));
  // With CASE UPPER the whole command is upper-cased.
  clearmessages();
  runscript({"SET CASE UPPER", "msg lower case"});
  EXPECT_EQ(messages(), std::vector<std::string>{"I:LOWER CASE"});
}

TEST_F(RexxCommandTest, MacroCommandsAreUnknownOnTheCommandLine) {
  for (const char* typed : {"MSG hello", "EMSG hello", "EXTRACT /TRUNC/"}) {
    SCOPED_TRACE(typed);
    clearmessages();
    EXPECT_EQ(run(typed), -3);
    EXPECT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages().front().rfind("E:Unknown command: ", 0), 0u);
  }
}

TEST_F(RexxCommandTest, ACommandOf512CharactersIsRefusedWithoutAMessage) {
  const std::string longest = "MSG " + std::string(507, 'x');
  EXPECT_EQ(runscript({longest, longest + "y"}), 0);
  EXPECT_EQ(rexx.returncodes, (std::vector<int>{0, -3}));
  EXPECT_EQ(postedtexts(editor), std::vector<std::string>{"I:" + std::string(507, 'x')});
}

// A synonym is applied once, as for the line typed: the dispatcher is handed
// the command as the macro sent it.
TEST_F(RexxCommandTest, ASynonymIsAppliedOnce) {
  run("SET SYNONYM AA B 1");
  run("SET SYNONYM BB SET TRUNC 5");
  clearmessages();
  const int typed = run("AA");
  const std::vector<std::string> typedmessages = messages();
  clearmessages();
  runscript({"AA"});
  EXPECT_EQ(rexx.returncodes, std::vector<int>{typed});
  EXPECT_EQ(messages(), typedmessages);
  EXPECT_EQ(file().trunc, 511);
}

TEST_F(RexxCommandTest, CommandsFollowTheMacrosFileThroughEditAndQuit) {
  // EDIT of a new file runs no profile from a macro.
  directory.write("profile.mac", "SET TRUNC 44\n");
  int asked = 0;
  editor.macro.asktrust = [&asked](std::string_view question) {
    // The macro itself is trusted; the profile is not asked about at all.
    if (question.substr(0, 11) == "profile.mac") ++asked;
    return TrustAnswer::Once;
  };
  FileBlock* const first = current;
  EXPECT_EQ(runscript({"EDIT second.txt", "SET TRUNC 30"}), 0);
  ASSERT_NE(current, first);
  EXPECT_EQ(current->name, "second.txt");
  EXPECT_EQ(current->trunc, 30);
  EXPECT_EQ(first->trunc, 511);
  EXPECT_EQ(asked, 0);

  // Once the last file is gone, every further command gets 6.
  rexx.returncodes.clear();
  EXPECT_EQ(runscript({"QUIT", "QUIT", "TOP", "MSG still here"}), 0);
  EXPECT_EQ(rexx.returncodes, (std::vector<int>{0, 0, 6, 6}));
  EXPECT_EQ(current, nullptr);
  EXPECT_EQ(filecount(editor), 0);
}

}  // namespace
}  // namespace ostrel::testing
