// What a REXX macro says, traces and reads goes through the console: the
// screen is given to line output at the first line, paged with PAUSE ON and
// taken back when the macro ends.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "command/dispatcher.h"
#include "macro/macrocommand.h"
#include "macro/scriptedrexx.h"
#include "macrofiles.h"
#include "screenfixture.h"
#include "testmessages.h"

namespace ostrel::testing {
namespace {

constexpr const char* kPrompt = "   Press Enter to continue   ";
constexpr KeyStroke kEnter{13, 28};

class RexxConsoleTest : public ::testing::Test, public ScreenFixture {
 protected:
  RexxConsoleTest() {
    installmacros(editor);
    MacroDirectory::trustin(editor);
    editor.macro.rexx = &rexx;
    editor.settings.pause = false;
    editor.settings.msgimmediate = false;
  }

  int runscript(std::vector<std::string> commands, int status = 0) {
    rexx.script(directory.write("console.mac", "/* console */\n"), std::move(commands), 0, status);
    std::string line = "MACRO console";
    return docommand(editor, current, line, Origin::Typed);
  }

  int prompts() const {
    int count = 0;
    for (std::size_t at = port.console.find(kPrompt); at != std::string::npos;
         at = port.console.find(kPrompt, at + 1)) {
      ++count;
    }
    return count;
  }

  void pushkeys(int count) {
    for (int i = 0; i < count; ++i) keyboard.push(kEnter);
  }

  MacroDirectory directory;
  ScriptedRexx rexx;
};

TEST_F(RexxConsoleTest, TheScreenGoesToTheFirstLineAndComesBackAtTheEnd) {
  runscript({"SET TRUNC 70"});
  EXPECT_TRUE(port.console.empty());
  EXPECT_FALSE(port.userowns);

  runscript({"say one", "trace     3 *-* 'TOP'", "say two"});
  EXPECT_EQ(port.console, "one\n    3 *-* 'TOP'\ntwo\n");
  // PAUSE OFF: no prompt; the screen is the editor's again.
  EXPECT_EQ(prompts(), 0);
  EXPECT_FALSE(port.userowns);
  EXPECT_FALSE(editor.messages.consoletaken);
  EXPECT_FALSE(editor.settings.consolemode);
  // Ctrl+C stopped the program while it ran, and only then.
  EXPECT_EQ(port.interruptibleruns, 2);
  EXPECT_FALSE(port.interruptible);
}

// With PAUSE OFF the screen comes back at once; what the program wrote is
// shown on the message rows afterwards, its last lines when there were more
// than the rows hold. With PAUSE ON it was read at the pause: nothing more.
TEST_F(RexxConsoleTest, WithPauseOffTheLastLinesWrittenAreShownAsMessages) {
  runscript({"TOP"});
  EXPECT_EQ(postedtexts(editor), std::vector<std::string>{"I:Top of File"});

  editor.messages.queue.clear();
  runscript({"say one", "trace     3 *-* 'TOP'", "say two\a"});
  EXPECT_EQ(postedtexts(editor), (std::vector<std::string>{"I:one", "I:    3 *-* 'TOP'", "I:two"}));

  // 25 rows: the message rows 2 to 24 but for the command row, 22 lines.
  editor.messages.queue.clear();
  std::vector<std::string> commands;
  for (int i = 1; i <= 100; ++i) commands.push_back("say line " + std::to_string(i));
  runscript(commands);
  std::vector<std::string> last;
  for (int i = 79; i <= 100; ++i) last.push_back("I:line " + std::to_string(i));
  EXPECT_EQ(postedtexts(editor), last);

  // A line wider than the screen as it was broken on the console.
  editor.messages.queue.clear();
  runscript({"say " + std::string(100, 'x')});
  EXPECT_EQ(postedtexts(editor), (std::vector<std::string>{"I:" + std::string(79, 'x'), "I:" + std::string(21, 'x')}));

  editor.messages.queue.clear();
  editor.settings.pause = true;
  pushkeys(1);
  runscript({"say seen at the pause"});
  EXPECT_EQ(prompts(), 1);
  EXPECT_TRUE(postedtexts(editor).empty());

  // The interpreter's error waits for a key even with PAUSE OFF: read there.
  editor.settings.pause = false;
  pushkeys(1);
  runscript({"trace Error 64 running \"/m/console.mac\", line 2: Syntax error"}, -64);
  EXPECT_TRUE(postedtexts(editor).empty());

  // MSGMODE OFF discards them, as it discards every message.
  editor.settings.msgmode = false;
  runscript({"say not shown"});
  EXPECT_TRUE(postedtexts(editor).empty());
}

TEST_F(RexxConsoleTest, WithPauseOnLongOutputStopsEveryScreenfulAndOnceMoreAtTheEnd) {
  editor.settings.pause = true;
  std::vector<std::string> commands;
  for (int i = 1; i <= 100; ++i) commands.push_back("say line " + std::to_string(i));
  pushkeys(5);
  runscript(commands);
  // 22 lines a page on 25 rows: after lines 22, 44, 66 and 88, then the end.
  EXPECT_EQ(prompts(), 5);
  EXPECT_TRUE(keyboard.exhausted());
  const std::size_t first = port.console.find(kPrompt);
  EXPECT_NE(port.console.rfind("line 22\n", first), std::string::npos);
  EXPECT_EQ(port.console.find("line 23\n"), port.console.find('\n', first) + 1);
  EXPECT_FALSE(port.userowns);
}

TEST_F(RexxConsoleTest, ALineWiderThanTheScreenIsBrokenOneColumnShortOfTheEdge) {
  runscript({"say " + std::string(100, 'x'), "say a\nb"});
  EXPECT_EQ(port.console, std::string(79, 'x') + "\n" + std::string(21, 'x') + "\na\nb\n");
}

TEST_F(RexxConsoleTest, PullReadsALineOf247CharactersAtMostAndNothingAtTheEnd) {
  port.consoleinput = {std::string(300, 'p'), "short"};
  runscript({"pull", "pull", "pull"});
  ASSERT_EQ(rexx.pulled.size(), 3u);
  EXPECT_EQ(rexx.pulled[0], std::string(247, 'p'));
  EXPECT_EQ(rexx.pulled[1], "short");
  EXPECT_EQ(rexx.pulled[2], "<end>");
  EXPECT_FALSE(port.userowns);
}

TEST_F(RexxConsoleTest, TheInterpretersErrorTextStaysUntilAKeyEvenWithPauseOff) {
  pushkeys(1);
  runscript({"trace Error 64 running \"/m/console.mac\", line 2: Syntax error"}, -64);
  EXPECT_EQ(prompts(), 1);
  EXPECT_TRUE(keyboard.exhausted());
  EXPECT_FALSE(port.userowns);
}

TEST_F(RexxConsoleTest, MessagesAreConsoleLinesWithMsgmodeImmediate) {
  editor.settings.pause = true;
  pushkeys(1);
  runscript({"SET MSGMODE ON IMMEDIATE", "MSG shown at once", "SET MSGMODE ON DELAY", "MSG queued"});
  EXPECT_NE(port.console.find("shown at once\n"), std::string::npos);
  EXPECT_EQ(port.console.find("queued"), std::string::npos);
  ASSERT_EQ(editor.messages.queue.size(), 1u);
  EXPECT_EQ(editor.messages.queue.back().text, "queued");
  // The lines are read before the screen comes back.
  EXPECT_EQ(prompts(), 1);
}

}  // namespace
}  // namespace ostrel::testing
