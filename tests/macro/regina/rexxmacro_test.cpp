// REXX macros run by the real Regina interpreter in an editor with a screen
// and a keyboard in memory.
#include <gtest/gtest.h>
#include <pthread.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "macro/profile.h"
#include "reginafixture.h"
#include "testfiles.h"
#include "store/fileblock.h"
#include "store/filering.h"
#include "store/linerecord.h"
#include "store/linestore.h"
#include "testfiles.h"

namespace ostrel::testing {
namespace {

// The opening comment decides how a macro is run, and both kinds must reach the same SET command.
TEST_F(ReginaMacroTest, TheProfileRunsAsRexxOrAsPlainCommands) {
  for (const bool isrexx : {true, false}) {
    SCOPED_TRACE(isrexx ? "REXX" : "plain");
    // Cleared in each round, or the second could pass on what the first one set.
    current->hex = false;
    // The REXX profile's argument is the text behind its name: a blank and the -USER text.
    const std::string commands = isrexx ? "'SET HEX ON'\n'MSG' arg(1)\n" : "SET HEX ON\n";
    directory.write("setup.mac", (isrexx ? "/* setup */\n" : "") + commands);
    editor.options.profile = "setup.mac";
    editor.options.usertext = "from the user";
    editor.messages.queue.clear();
    EXPECT_EQ(runprofile(editor, current), 0);
    EXPECT_TRUE(current->hex);
    // REXX joins 'MSG' and arg(1) with a blank, and the argument begins with one itself, so the
    // command has two blanks. MSG drops one of them and the other stays in front of "from".
    EXPECT_EQ(messages(), isrexx ? std::vector<std::string>{"I: from the user"} : std::vector<std::string>{});
  }
}

// A program that begins with an indented comment, or with a "#!" line that
// names Regina, is a REXX program: its assignments stay assignments, never
// commands that would put a line "= 1" into the file.
TEST_F(ReginaMacroTest, AnIndentedCommentOrAReginaLineStartsAREXXProgram) {
  for (const std::string first : {"   /* an indented comment */", "#!/usr/bin/regina", "#!/usr/bin/env rexx"}) {
    SCOPED_TRACE(first);
    current->trunc = 511;
    directory.write("block.mac", first + "\ni = 1\n'SET TRUNC' 60 + i\n");
    EXPECT_EQ(run("MACRO block"), 0);
    EXPECT_EQ(current->trunc, 61);
    EXPECT_EQ(linesof(*current), (std::vector<std::string>{"one", "two", "three", "four", "five"}));
  }
  for (const std::string& message : messages()) EXPECT_NE(message.substr(0, 2), "E:") << message;
}

TEST_F(ReginaMacroTest, ReturnCodesRefusalsAndMessages) {
  EXPECT_EQ(runmacro("'TOP'\n"
                     "say 'top' rc\n"
                     "'QUERY TRUNC'\n"
                     "say 'query' rc\n"
                     "'HELP'\n"
                     "say 'help' rc\n"
                     "'MSG' copies('x', 508)\n"
                     "say 'long' rc\n"
                     "'MSG hello'\n"
                     "'EMSG'\n"
                     "return 12\n"),
            12);
  EXPECT_EQ(said(), (std::vector<std::string>{"top 1", "query -3", "help -3", "long -3"}));
  EXPECT_EQ(messages(), (std::vector<std::string>{"I:Top of File", "E:Not allowed in REXX macro: QUERY",
                                                 "E:Not allowed in REXX macro: MACRO", "I:hello", "E: ",
                                                 "I:top 1", "I:query -3", "I:help -3", "I:long -3"}));
}

TEST_F(ReginaMacroTest, AFailingCommandKeepsTheScreenUnlessTheMacroTraces) {
  EXPECT_EQ(runmacro("'LOCATE /nowhere/'\nexit rc\n"), 2);
  // Under REXX's default trace setting the failing LOCATE brings no trace line to the console, and
  // the screen stays with the editor.
  EXPECT_TRUE(port.console.empty());
  EXPECT_FALSE(port.userowns);
  EXPECT_EQ(messages(), std::vector<std::string>{"E: Target \"nowhere\" not found"});

  // Asked for, the trace shows the editor's own return code.
  EXPECT_EQ(runmacro("trace e\n'LOCATE /nowhere/'\n'TOP'\n"), 0);
  // TOP returns 1, which does not count as a failure, so only LOCATE has a flag line.
  EXPECT_EQ(said(), std::vector<std::string>{"       +++ RC(2) +++"});
}

TEST_F(ReginaMacroTest, ExtractSetsStemsUntilTheFirstBadItem) {
  current->trunc = 72;
  current->zoneright = 72;
  draw();
  EXPECT_EQ(runmacro("'EXTRACT /TRUNC/ZONE/'\n"
                     "say trunc.0 trunc.1 zone.0 zone.1 zone.2\n"
                     "'extract :size:'\n"
                     "say size.0 size.1\n"
                     "'EXTRACT TRUNC'\n"
                     "say 'no delimiter' rc\n"
                     "drop trunc. zone.\n"
                     "'EXTRACT /TRUNC/XYZ/ZONE/'\n"
                     "say 'bad item' rc trunc.1 zone.0\n"
                     "'EXTRACT /LSCREEN/CURLINE/FLSCREEN/'\n"
                     "say lscreen.1 lscreen.2 lscreen.3 lscreen.4 lscreen.5 lscreen.6\n"
                     "say curline.1 curline.2 '['curline.3']'\n"
                     "say flscreen.1 flscreen.2\n"),
            0);
  EXPECT_EQ(said(), (std::vector<std::string>{"1 72 2 1 72", "1 5", "no delimiter 2", "bad item 2 72 ZONE.0",
                                              "25 80 1 1 25 80", "M-1 12 []", "0 6"}));
  // What it said is shown again on the message rows after it (PAUSE OFF).
  EXPECT_EQ(messages(), (std::vector<std::string>{"E:Unknown EXTRACT command", "E:Unknown EXTRACT command",
                                                 "I:1 72 2 1 72", "I:1 5", "I:no delimiter 2",
                                                 "I:bad item 2 72 ZONE.0", "I:25 80 1 1 25 80", "I:M-1 12 []",
                                                 "I:0 6"}));
}

TEST_F(ReginaMacroTest, AMacroThatQuitsTheLastFileGetsSixAfterwards) {
  // The macro goes on after its last file is gone. TOP then gets 6, and the macro passes it on as
  // its own return code.
  EXPECT_EQ(runmacro("'QUIT'\n'TOP'\nreturn rc\n"), 6);
  EXPECT_EQ(current, nullptr);
  EXPECT_EQ(filecount(editor), 0);
}

// Four levels are allowed. Started from m1, m5 would be the fifth and is refused; started from m2
// it is the fourth and runs.
TEST_F(ReginaMacroTest, NestingCountsRexxMacrosToo) {
  directory.write("m1.mac", "MACRO m2\n");
  directory.write("m2.mac", "MACRO m3\n");
  directory.write("m3.mac", "MACRO m4\n");
  directory.write("m4.mac", "MACRO m5\n");
  directory.write("m5.mac", "/* the fifth */\n'SET HEX ON'\n");
  EXPECT_EQ(run("MACRO m1"), 0);
  EXPECT_FALSE(current->hex);
  EXPECT_EQ(messages().front(), "E:Maximum macro nesting depth exceeded");
  // A refused macro must leave the count at 0, or the chain from m2 would start too deep.
  EXPECT_EQ(editor.macro.depth, 0);
  editor.messages.queue.clear();
  EXPECT_EQ(run("MACRO m2"), 0);
  EXPECT_TRUE(current->hex);
  EXPECT_EQ(messages(), std::vector<std::string>{});
}

TEST_F(ReginaMacroTest, PagesOfSayLinesWithPauseOn) {
  editor.settings.pause = true;
  // One key for each of the five prompts expected; the exhausted keyboard shows that every prompt
  // took its key.
  for (int i = 0; i < 5; ++i) keyboard.push(kEnter);
  EXPECT_EQ(runmacro("do i = 1 to 100\n  say 'line' i\nend\n"), 0);
  EXPECT_EQ(prompts(), 5);
  EXPECT_TRUE(keyboard.exhausted());
  EXPECT_FALSE(port.userowns);
}

TEST_F(ReginaMacroTest, PullReadsTheTerminalAndAnEmptyLineAtItsEnd) {
  // Only one line is there to read, so the second pull meets the end of the input and gets an
  // empty text instead of waiting.
  port.consoleinput = {"first answer"};
  EXPECT_EQ(runmacro("parse pull one\nparse pull two\nsay '['one']' '['two']'\n"), 0);
  EXPECT_NE(port.console.find("[first answer] []\n"), std::string::npos);
}

// The interpreter's error text is shown, and kept until a key, whatever
// PAUSE says; the editor goes on.
TEST_F(ReginaMacroTest, SyntaxErrorsAndUnknownRoutinesEndTheMacroWithTheirText) {
  // The fixture turns PAUSE off, so this key is for the prompt that holds the error text on the
  // screen.
  keyboard.push(kEnter);
  EXPECT_EQ(runmacro("if then\n"), 0);
  EXPECT_NE(port.console.find("Error 64"), std::string::npos);
  EXPECT_EQ(prompts(), 1);

  // A routine that does not exist is no shell command.
  port.console.clear();
  keyboard.push(kEnter);
  // Had the name been handed to a shell, touch would have made this file.
  const std::string flag = directory.path() + "/made-by-a-shell";
  // The macro ends at the failing call, so MACRO gives 0 and not the 5 behind it.
  EXPECT_EQ(runmacro("call 'touch' '" + flag + "'\nreturn 5\n"), 0);
  EXPECT_NE(port.console.find("Error 43"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(flag));
  EXPECT_TRUE(keyboard.exhausted());
  EXPECT_FALSE(port.userowns);
}

TEST_F(ReginaMacroTest, TheInterruptSignalStopsAMacroThatLoopsForEver) {
  struct sigaction before {};
  sigaction(SIGINT, nullptr, &before);
  // The interruption ends in an error text like a syntax error, and that waits for a key too.
  keyboard.push(kEnter);
  const pthread_t editorthread = pthread_self();
  std::thread interrupter([editorthread] {
    // The wait lets the macro reach its loop. A signal before the run would meet the disposition
    // the process had then, not the one set for the macro.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    pthread_kill(editorthread, SIGINT);
  });
  EXPECT_EQ(runmacro("do forever\n  nop\nend\n"), 0);
  interrupter.join();
  EXPECT_NE(port.console.find("Program interrupted"), std::string::npos);
  EXPECT_TRUE(keyboard.exhausted());
  // The terminal was made interruptible for this one run and set back afterwards.
  EXPECT_EQ(port.interruptibleruns, 1);
  EXPECT_FALSE(port.interruptible);
  // The disposition from before the run is back.
  struct sigaction after {};
  sigaction(SIGINT, nullptr, &after);
  EXPECT_EQ(after.sa_handler, before.sa_handler);

  // The editor and the interpreter go on.
  port.console.clear();
  // The halt must not carry over: the next macro runs to its end and returns its own code.
  EXPECT_EQ(runmacro("say 'again'\nreturn 3\n"), 3);
  EXPECT_EQ(said(), std::vector<std::string>{"again"});
}

// A macro reads the first piece of a longer line whole; its CHANGE that would push text
// past the piece's end gets 5 and the line stays, one that shortens the piece is made.
TEST_F(ReginaMacroTest, AMacroReadsAndChangesAPieceOfALongLineWithoutLosingText) {
  const std::string first = std::string(300, 'a') + " key " + std::string(206, 'b');
  Message message;
  LineRecord* line = lineat(file(), 1);
  std::string text = first;
  LineForm joined;
  joined.linebreak = LineBreak::Joined;
  ASSERT_EQ(replaceline(file(), text, line, message, &joined), 0);
  line = lineat(file(), 2);
  text = std::string(194, 'b');
  LineForm continues;
  continues.continues = true;
  ASSERT_EQ(replaceline(file(), text, line, message, &continues), 0);

  EXPECT_EQ(runmacro("':1'\n"
                     "'EXTRACT /CURLINE/'\n"
                     "say length(curline.3) (curline.3 == '" + first + "')\n"
                     "'C/key/keys/'\n"
                     "say 'lengthen' rc\n"
                     "'C/key/k/'\n"
                     "say 'shorten' rc\n"
                     "'EXTRACT /CURLINE/'\n"
                     "say length(curline.3)\n"),
            0);
  EXPECT_EQ(said(), (std::vector<std::string>{"511 1", "lengthen 5", "shorten 0", "509"}));
  EXPECT_EQ(lineat(file(), 2)->text(), std::string(194, 'b'));
}

}  // namespace
}  // namespace ostrel::testing

namespace ostrel::testing {
namespace {

// A macro sees a line of a Latin-1 file as the file's bytes, and what it gives
// back is taken as bytes, unconverted: UTF-8 text from a macro finds nothing
// there, the Latin-1 byte does, and it writes the byte it names.
TEST_F(ReginaMacroTest, AMacroSeesAndGivesTheBytesOfACodePagesFile) {
  current->codepage = CodePage::Latin1;
  current->currentline = current->topoffile->next;
  ASSERT_EQ(current->currentline->text(), "one");
  EXPECT_EQ(run("CHANGE /one/f\xFCr dich/"), 0);
  EXPECT_EQ(runmacro("'EXTRACT /CURLINE/'\n"
                     "say c2x(curline.3)\n"
                     "'CHANGE /\xC3\xBC/x/'\n"
                     "say 'utf8' rc\n"
                     "'CHANGE /'||'FC'x||'/'||'E4'x||'/'\n"
                     "say 'latin1' rc\n"),
            0);
  EXPECT_EQ(said(), (std::vector<std::string>{"66FC722064696368", "utf8 4", "latin1 0"}));
  EXPECT_EQ(std::string(current->currentline->text()), "f\xE4r dich");
}

}  // namespace
}  // namespace ostrel::testing
