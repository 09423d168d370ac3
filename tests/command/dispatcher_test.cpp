/*
 * Sends command lines through the dispatcher and checks the result, the messages, the file and
 * what the command line shows next. The first three tests ask the command table directly; the
 * others go through run(), after which `line` holds the text left on the command line. standin()
 * puts a fake handler behind a command code, so a test sees which code a word reached and what
 * text it was given. Each file keeps its own history, and a command may change current, so a test
 * that needs the old file saves its pointer first.
 */
#include <gtest/gtest.h>

#include <string>

#include "command/commandtable.h"
#include "command/history.h"
#include "core/returncodes.h"
#include "core/words.h"
#include "dispatchfixture.h"
#include "store/filering.h"
#include "screen/logicalscreen.h"

namespace ostrel::testing {
namespace {

// Rows overlap, so each word pins the row that must win: D gives 5 but DE gives 10, C gives 1, CL
// 68 and CLA 67. The 101 cases are words one letter short of a row's minimum, such as SA against
// SAV or QUI against QUIT. Several rows may share a code, as OS and CMS do with 43.
TEST(CommandTable, WordsFindTheirRowsInTableOrder) {
  struct Case {
    const char* word;
    int code;
  };
  const Case cases[] = {
      {"D", 5},      {"DE", 10},   {"DELETE", 10}, {"C", 1},    {"CL", 68},   {"CLA", 67},  {"L", 6},
      {"Q", 11},     {"QQ", 3},    {"QUIT", 16},   {"QUI", 101}, {"N", 5},    {"SA", 101},  {"SAV", 7},
      {"HEX", 101},  {"HEXT", 38}, {"H", 34},      {"AI", 41},  {"A", 54},    {"OS", 43},   {"O", 40},
      {"F", 25},     {"FI", 25},   {"FIL", 9},     {"FO", 60},  {"E", 24},    {"EMSG", 53}, {"ZZ", 99},
      {"Z", 101},    {"?", 51},    {"=", 15},      {"*", 49},   {"5", 21},    {"-", 14},    {".", 33},
      {"~", 56},     {"SPLTJOIN", 32}, {"SPLTJOI", 101}, {"CMSG", 58}, {"CMS", 43},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    EXPECT_EQ(lookupword(kCommandTable, c.word), c.code);
  }
}

TEST(CommandTable, EveryNameAtItsMinimumIsItsOwnCommandAndOneShorterIsNot) {
  for (const CommandEntry& entry : kCommandTable) {
    SCOPED_TRACE(std::string(entry.name));
    // A row may carry a minimum of 0; it still needs one letter, since the empty word names no
    // command.
    const std::size_t shortest = entry.minimum > 0 ? static_cast<std::size_t>(entry.minimum) : 1;
    EXPECT_EQ(lookupword(kCommandTable, entry.name.substr(0, shortest)), entry.code);
    EXPECT_EQ(lookupword(kCommandTable, entry.name), entry.code);
    if (entry.minimum > 1) {
      // Another row may take the shorter form, so only the code must differ: DE is DELETE with 10,
      // while D finds 5.
      EXPECT_NE(lookupword(kCommandTable, entry.name.substr(0, shortest - 1)), entry.code);
    }
  }
}

TEST(CommandTable, FullNamesForLabelsAndHelp) {
  struct Case {
    const char* word;
    const char* name;
  };
  // Help files are named after these results, so symbols must turn into words, as ? into QUESTION.
  // A word with no longer name, such as 5 or XYZ, comes back as it is.
  const Case cases[] = {{"D", "DOWN"},  {"C", "CHANGE"},    {"CL", "CLOCATE"}, {"?", "QUESTION"},
                        {"=", "EQUAL"}, {"*", "ASTERISK"},  {"&", "AMPERSND"}, {"AI", "AUTOIN"},
                        {"5", "5"},     {"XYZ", "XYZ"},     {"SET", "SET"},     {"MACRO", "MACRO"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    EXPECT_EQ(fullname(c.word), c.name);
  }
}

TEST_F(DispatchTest, AnEmptyLineIsACommentAndIsNotStored) {
  for (const char* text : {"", " "}) {
    SCOPED_TRACE(std::string("[") + text + "]");
    EXPECT_EQ(run(text), 0);
    EXPECT_EQ(line, "");
    EXPECT_EQ(lastcmd(file()), "");
  }
  EXPECT_TRUE(messages().empty());
}

TEST_F(DispatchTest, QuestionMarksWalkBackThroughTheHistoryWithoutRunning) {
  standin(5, fakedown);
  run("DOWN 1");
  run("DOWN 2");
  run("DOWN 3");
  const int reached = currentnumber();
  EXPECT_EQ(run("?"), 0);
  EXPECT_EQ(line, "DOWN 3");
  EXPECT_EQ(run("?"), 0);
  EXPECT_EQ(line, "DOWN 2");
  // Each question mark is one step back. The walk stands on DOWN 2, so two steps pass DOWN 1 and
  // reach an entry never filled.
  EXPECT_EQ(run("??"), 0);
  EXPECT_EQ(line, "");  // the ring's unused entries are empty
  EXPECT_EQ(currentnumber(), reached);
  run("DOWN 4");
  // Storing DOWN 4 started the walk afresh at the newest entry: the first step is DOWN 4, the
  // second DOWN 3.
  EXPECT_EQ(run("??"), 0);
  EXPECT_EQ(line, "DOWN 3");
}

TEST_F(DispatchTest, TheHistoryKeepsTenCommandsAndTheWalkComesRound) {
  for (int i = 1; i <= 12; ++i) {
    run("CMSG " + std::to_string(i));
    // CMSG leaves its text here for the command line; emptying it starts each pass with nothing
    // held over.
    editor.command.cmsgtext.clear();
  }
  // Twelve commands went in and ten entries remain, 3 to 12. Step 0 gives 12, step 9 gives 3, and
  // step 10 wraps to 12 again.
  std::vector<std::string> walked;
  for (int i = 0; i < 11; ++i) walked.push_back(prevcmd(file()));
  EXPECT_EQ(walked.front(), "CMSG 12");
  EXPECT_EQ(walked[9], "CMSG 3");
  EXPECT_EQ(walked[10], "CMSG 12");
}

TEST_F(DispatchTest, AmpersandKeepsTheCommandOnTheCommandLine) {
  standin(2, faketop);
  current->currentline = lineat(file(), 4);
  // The command itself runs as TOP and answers 1. Without the ampersand that result would leave
  // the command line empty; with it the line stays, and the history keeps the ampersand too.
  EXPECT_EQ(run("&TOP"), 1);
  EXPECT_EQ(currentnumber(), 0);
  EXPECT_EQ(line, "&TOP");
  EXPECT_EQ(lastcmd(file()), "&TOP");
}

// The line is upper-cased before it is stored or run, so the operands change as well and the
// history holds the upper-case form.
TEST_F(DispatchTest, CaseUpperUpperCasesTheWholeLine) {
  file().casemixed = false;
  run("cmsg locate /abc/");
  EXPECT_EQ(line, "LOCATE /ABC/");
  EXPECT_EQ(lastcmd(file()), "CMSG LOCATE /ABC/");
}

// With mixed case only the lookup of the word ignores case; the operands reach the command as
// typed.
TEST_F(DispatchTest, CaseMixedStillReadsTheCommandWordInAnyCase) {
  standin(2, faketop);
  current->currentline = lineat(file(), 3);
  run("top");
  EXPECT_EQ(currentnumber(), 0);
  run("cmsg locate /abc/");
  EXPECT_EQ(line, "locate /abc/");
}

TEST_F(DispatchTest, CmsgHoldsItsTextAndAloneKeepsItself) {
  EXPECT_EQ(run("CMSG   LOCATE /a/"), 0);
  EXPECT_EQ(line, "LOCATE /a/");
  editor.command.cmsgtext.clear();
  EXPECT_EQ(run("CMSG"), 0);
  EXPECT_EQ(line, "CMSG");
  EXPECT_TRUE(editor.command.cmsgtext.empty());
}

TEST_F(DispatchTest, ErrorsArePostedAndKeepTheLineWhileCodeOneIsQuiet) {
  standin(1, fakefail);
  standin(2, fakelimit);
  EXPECT_EQ(run("CHANGE /a/b/"), 5);
  // The fake reports the text and the position it was handed. CHANGE has six letters, so 6 is the
  // place just behind the word, where a handler starts to read its operands.
  EXPECT_EQ(messages(), std::vector<std::string>{"E:failed on [CHANGE /a/b/] at 6"});
  EXPECT_EQ(line, "CHANGE /a/b/");
  clearmessages();
  EXPECT_EQ(run("TOP"), 1);
  EXPECT_TRUE(messages().empty());
  EXPECT_EQ(line, "");
}

// These words are targets in themselves, so the handler must start at position 0: with -3 the sign
// and the number are both operand, and skipping a command word would lose part of the target.
TEST_F(DispatchTest, LocatingWordsHandTheWholeLineOver) {
  for (int code : {14, 19, 20, 21, 33, 56}) standin(code, fakefail);
  struct Case {
    const char* text;
    const char* message;
  };
  const Case cases[] = {{"-3", "E:failed on [-3] at 0"},       {"/abc", "E:failed on [/abc] at 0"},
                        {"5", "E:failed on [5] at 0"},         {":10", "E:failed on [:10] at 0"},
                        {"~/x/", "E:failed on [~/x/] at 0"},   {".a", "E:failed on [.a] at 0"},
                        {"+2", "E:failed on [+2] at 0"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    clearmessages();
    EXPECT_EQ(run(c.text), 5);
    EXPECT_EQ(lastmessage(), c.message);
  }
}

// A word can have a code and still no command behind it, as EMSG has 53 and ZZ has 99. The answer
// is then -3, not the -1 of a word handed on as a macro name. The message shows the word in upper
// case, while the command line keeps what was typed.
TEST_F(DispatchTest, CodesWithoutACommandAnswerUnknownCommand) {
  struct Case {
    const char* text;
    const char* message;
  };
  const Case cases[] = {{"EXTRACT /SIZE/", "E:Unknown command: EXTRACT"},
                        {"MSG hello", "E:Unknown command: MSG"},
                        {"EMSG hello", "E:Unknown command: EMSG"},
                        {"ZZ", "E:Unknown command: ZZ"},
                        {"zzzzzzzz", "E:Unknown command: ZZZZZZZZ"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    clearmessages();
    EXPECT_EQ(run(c.text), -3);
    EXPECT_EQ(messages(), std::vector<std::string>{c.message});
    EXPECT_EQ(line, c.text);
  }
}

TEST_F(DispatchTest, CommandPrefixSkipsSynonymsAndTheMacroFallback) {
  standin(34, fakefail);  // HELP itself
  EXPECT_EQ(run("COMMAND HELP me"), 5);
  // The prefix is taken off before the handler sees the line, so the position counts from HELP:
  // four letters, position 4.
  EXPECT_EQ(lastmessage(), "E:failed on [HELP me] at 4");
  clearmessages();
  EXPECT_EQ(run("COMMAND XYZ"), -3);
  EXPECT_EQ(messages(), std::vector<std::string>{"E:Unknown command: XYZ"});
  clearmessages();
  EXPECT_EQ(run("COMMAND TRUNC 60"), 0);  // the implicit SET still applies
  EXPECT_EQ(file().trunc, 60);
}

TEST_F(DispatchTest, ASynonymIsTriedBeforeTheTableAndAppliedOnce) {
  standin(10, fakefail);  // DELETE
  standin(5, fakedown);
  EXPECT_EQ(run("SET SYNONYM DD 1 DELETE"), 0);
  // With a minimum of 1 the single letter D already means DD, so the line becomes DELETE 3. From
  // the table alone D would have been DOWN.
  EXPECT_EQ(run("D 3"), 5);
  EXPECT_EQ(lastmessage(), "E:failed on [DELETE 3] at 6");
  clearmessages();
  EXPECT_EQ(run("SET SYNONYM AB 5 TOP"), 0);  // a minimum above the name's length never matches
  EXPECT_EQ(run("AB"), -1);
  // A synonym's text is not looked up as a synonym again.
  EXPECT_EQ(run("SET SYNONYM DN DD 2"), 0);
  // DN turns into DD 2, and DD has no row of its own, so it ends as a macro name with -1. A second
  // round of synonyms would have run DELETE and given 5.
  EXPECT_EQ(run("DN"), -1);
}

TEST_F(DispatchTest, OptionNamesRunAsSet) {
  struct Case {
    const char* text;
    int result;
    const char* message;
  };
  // None of these words is taken by the command table, so they are tried as options. SIZE and
  // NBFILE are options too, but SET refuses them, and the refusal is the answer.
  const Case cases[] = {{"TRUNC 60", 0, nullptr},
                        {"HEX ON", 0, nullptr},
                        {"v 5 50", 0, nullptr},
                        {"SIZE 5", 5, "E:Unknown SET command"},
                        {"NBFILE", 5, "E:Unknown SET command"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    clearmessages();
    EXPECT_EQ(run(c.text), c.result);
    if (c.message != nullptr) {
      EXPECT_EQ(messages(), std::vector<std::string>{c.message});
    }
  }
  EXPECT_EQ(file().trunc, 60);
  EXPECT_TRUE(file().hex);
  EXPECT_EQ(file().verifystart, 5);
}

TEST_F(DispatchTest, WithoutTheMacroFallbackAnUnknownWordIsUnknown) {
  editor.settings.implicitmacro = false;
  EXPECT_EQ(run("xyzzy 3"), -3);
  EXPECT_EQ(messages(), std::vector<std::string>{"E:Unknown command: XYZZY"});
}

TEST_F(DispatchTest, EqualRunsTheNewestCommandAgainAndKeepsIt) {
  standin(5, fakedown);
  run("DOWN 3");
  EXPECT_EQ(currentnumber(), 3);
  EXPECT_EQ(run("="), 0);
  // "=" reruns DOWN 3, so the line goes from 3 to 6 and then to 9. It is not stored itself;
  // otherwise the next "=" would find "=" as the newest command.
  EXPECT_EQ(currentnumber(), 6);
  EXPECT_EQ(lastcmd(file()), "DOWN 3");
  EXPECT_EQ(line, "");
  EXPECT_EQ(run("= ignored operands"), 0);
  EXPECT_EQ(currentnumber(), 9);
  // From a macro "=" runs the last command the user typed.
  EXPECT_EQ(run("=", Origin::PlainMacro), 1);
  // The file has ten lines, so its end stands at 11. DOWN 3 from 9 stops there and answers 1.
  EXPECT_EQ(currentnumber(), 11);
  EXPECT_EQ(lastcmd(file()), "DOWN 3");
}

TEST_F(DispatchTest, EditStoresTheCommandInTheNewFilesHistoryToo) {
  standin(24, fakeedit);
  FileBlock* first = current;
  run("EDIT other.txt");
  ASSERT_NE(current, first);
  EXPECT_EQ(current->name, "other.txt");
  EXPECT_EQ(lastcmd(*current), "EDIT other.txt");
  EXPECT_EQ(lastcmd(*first), "EDIT other.txt");
  // A command from a macro goes into no history, so the file it opens starts with an empty one.
  run("EDIT third.txt", Origin::PlainMacro);
  EXPECT_EQ(lastcmd(*current), "");
}

TEST_F(DispatchTest, TheShowingScreenTakesOverTheCurrentLine) {
  standin(5, fakedown);
  editor.screens.push_back(std::make_unique<LogicalScreen>());
  LogicalScreen& screen = *editor.screens.back();
  // The screen holds its own copy of the current line, which must agree with the file's after the
  // command or the screen would show the old place.
  attachscreen(screen, file());
  run("DOWN 4");
  EXPECT_EQ(screen.view.currentline, file().currentline);
  EXPECT_EQ(currentnumber(), 4);
}

TEST_F(DispatchTest, ALongLineIsCutTo511Characters) {
  const std::string text = "CMSG " + std::string(600, 'x');
  // The line has 5 + 600 = 605 characters and is cut to 511 before it is stored or run. Less the
  // five of "CMSG ", 506 x's remain.
  EXPECT_EQ(run(text), 0);
  EXPECT_EQ(lastcmd(file()).size(), 511u);
  EXPECT_EQ(line, std::string(506, 'x'));
}

TEST_F(DispatchTest, ChangeCountsWrapButTheFileStaysChanged) {
  standin(1, fakechange);
  // Both counts start at the highest value allowed, so one more change must wrap to a value from 1
  // to 32765, and the file must still count as changed.
  file().changessincesave = 32765;
  file().changessinceautosave = 32765;
  current->currentline = lineat(file(), 1);
  run("CHANGE /a/b/");
  EXPECT_TRUE(file().changed());
  EXPECT_GT(file().changessincesave, 0);
  EXPECT_LE(file().changessincesave, 32765);
  // 32766 is one above the ceiling: the command accepts it, but the counts stay within range.
  EXPECT_EQ(run("SET ALT 32766 32766"), 0);
  EXPECT_TRUE(file().changed());
  EXPECT_LE(file().changessincesave, 32765);
  EXPECT_LE(file().changessinceautosave, 32765);
}

TEST_F(DispatchTest, RepeatRunsThePreviousCommandOnTheLinesBelowAsOneChange) {
  standin(1, fakechange);
  file().autosaveinterval = 1000;
  current->currentline = lineat(file(), 2);
  run("CHANGE /o/0/");
  EXPECT_EQ(file().changessincesave, 1);
  EXPECT_EQ(run("REPEAT 3"), 0);
  EXPECT_EQ(linesof(file()), (std::vector<std::string>{"one", "two|1000", "three|32767", "four|32767",
                                                       "five|32767", "six", "seven", "eight", "nine", "ten"}));
  EXPECT_EQ(file().changessincesave, 2);
  EXPECT_EQ(file().changessinceautosave, 2);
  EXPECT_EQ(file().autosaveinterval, 1000);
  EXPECT_EQ(lastcmd(file()), "CHANGE /o/0/");
  EXPECT_EQ(currentnumber(), 5);
  EXPECT_EQ(run("REPEAT -2"), 0);
  EXPECT_EQ(linesof(file())[3], "four|32767|32767");
  EXPECT_EQ(linesof(file())[2], "three|32767|32767");
  EXPECT_EQ(linesof(file())[1], "two|1000");
  EXPECT_EQ(file().changessincesave, 3);
}

TEST_F(DispatchTest, RepeatWithNothingToRepeatOrAnEmptyFileDoesNothing) {
  EXPECT_EQ(run("REPEAT 3"), 0);
  EXPECT_EQ(currentnumber(), 0);
  FileBlock* empty = nullptr;
  addfile(editor, empty, {});
  current = empty;
  // Gives the empty file a history, so that this time the lack of lines, not of a command, is what
  // REPEAT meets.
  run("CMSG x");
  editor.command.cmsgtext.clear();
  EXPECT_EQ(run("REPEAT 3"), 0);
}

TEST_F(DispatchTest, RepeatFromAMacroLeavesTheHistoryAlone) {
  standin(1, fakechange);
  current->currentline = lineat(file(), 1);
  run("CHANGE /a/b/");
  EXPECT_EQ(run("REPEAT 2", Origin::PlainMacro), 0);
  EXPECT_EQ(linesof(file())[2], "three|32767");
  EXPECT_EQ(lastcmd(file()), "CHANGE /a/b/");
}

TEST_F(DispatchTest, RepeatStopsWhereTheTargetFails) {
  standin(1, fakechange);
  current->currentline = lineat(file(), 1);
  run("CHANGE /a/b/");
  EXPECT_EQ(run("REPEAT /nowhere/"), 2);
  EXPECT_EQ(lastmessage(), "E: Target \"nowhere\" not found");
  // The target is settled before anything runs, so the line below is untouched.
  EXPECT_EQ(linesof(file())[1], "two");
}

}  // namespace
}  // namespace ostrel::testing
