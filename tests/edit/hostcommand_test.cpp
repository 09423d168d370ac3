/*
 * Checks which text a host command hands to the shell, what the console shows, who owns the screen
 * meanwhile and which code comes back. Commands go through run(), which steps over the command
 * word and passes hostcommand the position after it, while a scripted shell records the command
 * and plays back a chosen result. A key for the pause has to be queued before the call; an
 * exhausted keyboard afterwards shows that it was read.
 */
#include "edit/hostcommand.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "core/words.h"
#include "devices/messages.h"
#include "devices/pckeys.h"
#include "devices/scriptedshell.h"
#include "screenfixture.h"

namespace ostrel {
namespace {

constexpr const char* kPause = "\n   Press Enter to continue   \n";

// A drawn editing screen whose host commands go to a scripted shell.
class HostCommand : public ::testing::Test {
 protected:
  HostCommand() {
    f.editor.devices.shell = &shell;
    // The editing screen owns the terminal, as in the editing loop.
    f.editor.devices.screengiven = false;
    // The screen is taken back before run() returns, so who owns it during the command can only be
    // seen from inside the shell's callback.
    shell.whilerunning = [this](std::string_view) { givenwhilerunning = f.port.userowns; };
  }
  // A message left behind by the handler fails the test whatever the code, because failures are
  // expected on the output and not as a posted message.
  int run(const std::string& text) {
    int position = 0;
    cmdword(text, position);
    Message message;
    const int code = hostcommand(f.editor, text, position, f.current, message);
    EXPECT_TRUE(message.empty()) << "the dispatcher has nothing to post";
    return code;
  }

  testing::ScreenFixture f;
  ScriptedShell shell;
  bool givenwhilerunning = false;
};

TEST_F(HostCommand, TheCommandRunsOnTheUsersScreenThenThePauseAndTheScreenComesBack) {
  f.keyboard.push(pc::kEnter);
  EXPECT_EQ(run("OS echo hi"), 0);
  EXPECT_EQ(shell.commands, (std::vector<std::string>{"echo hi"}));
  EXPECT_TRUE(givenwhilerunning);
  EXPECT_EQ(f.port.console, std::string("echo hi\n") + kPause);
  EXPECT_TRUE(f.keyboard.exhausted()) << "the pause waited for the key";
  EXPECT_FALSE(f.port.userowns);
  EXPECT_FALSE(f.editor.messages.consoletaken);
}

TEST_F(HostCommand, TheCommaAndTheCommandText) {
  struct Case {
    const char* text;
    const char* command;
    bool pause;
  };
  // A comma as the first character of the operand drops the pause and is not part of the command;
  // the one in echo a,b comes later and is kept. Blanks before the command go, while those inside
  // it stay, as in ls -l  *.c.
  const Case cases[] = {
      {"DOS ,dir", "dir", false},
      {"DOS , ls -l  *.c", "ls -l  *.c", false},
      {"AIX   make all", "make all", true},
      {"CMS echo a,b", "echo a,b", true},
      {"MVS,true", "true", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The shell and the port live for the whole test, so what the previous case recorded has to go
    // first.
    shell.commands.clear();
    f.port.console.clear();
    if (c.pause) f.keyboard.push(pc::kEnter);
    EXPECT_EQ(run(c.text), 0);
    EXPECT_EQ(shell.commands, (std::vector<std::string>{c.command}));
    EXPECT_EQ(f.port.console, std::string(c.command) + "\n" + (c.pause ? kPause : ""));
    EXPECT_TRUE(f.keyboard.exhausted());
    EXPECT_FALSE(f.port.userowns);
  }
}

TEST_F(HostCommand, NoCommandStartsTheShellItself) {
  EXPECT_EQ(run("OS ,"), 0);
  EXPECT_EQ(shell.commands, (std::vector<std::string>{""}));
  EXPECT_EQ(f.port.console, "") << "nothing to echo";
}

TEST_F(HostCommand, TheReturnCodeIsTheStatus) {
  shell.exits(3);
  EXPECT_EQ(run("OS ,exit 3"), 3);
  shell.exits(1);
  EXPECT_EQ(run("OS ,false"), 1);
  // Ended by a signal: 128 + its number, as the shell's own status says.
  shell.signalled(2);
  EXPECT_EQ(run("OS ,sleep 100"), 130);
  shell.signalled(9);
  EXPECT_EQ(run("OS ,sleep 100"), 137);
  // A nonzero status still means that the command ran, so no failure text is written.
  EXPECT_TRUE(shell.errors.empty());
}

TEST_F(HostCommand, AShellThatCannotStartIsReportedOnTheErrorOutput) {
  struct Case {
    int error;
    const char* text;
  };
  // The return code is the errno value itself. Five errors have wording of their own; EACCES shows
  // the general form, which ends with the system's text for the error.
  const Case cases[] = {
      {ENOENT, "Command interpreter not found for ls -l\n"},
      {E2BIG, "Argument list too long: ls -l\n"},
      {ENOEXEC, "Exec format error for ls -l\n"},
      {ENOMEM, "Not enough memory to execute ls -l\n"},
      {EINVAL, "Invalid argument in ls -l\n"},
      {EACCES, "Unable to run ls -l: Permission denied\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    shell.errors.clear();
    shell.fails(c.error);
    f.keyboard.push(pc::kEnter);
    EXPECT_EQ(run("DOS ls -l"), c.error);
    EXPECT_EQ(shell.errors, c.text);
    EXPECT_TRUE(f.keyboard.exhausted()) << "the pause still lets the text be read";
  }
  // The shell itself, when there is no command line.
  shell.errors.clear();
  shell.fails(ENOENT);
  EXPECT_EQ(run("OS ,"), ENOENT);
  EXPECT_EQ(shell.errors, "Command interpreter not found for /bin/sh\n");
}

TEST_F(HostCommand, WithoutAShellPortNothingRuns) {
  f.editor.devices.shell = nullptr;
  // The failure text follows the echoed command on the console here, and the code is the one for a
  // missing interpreter.
  EXPECT_EQ(run("OS ,ls"), ENOENT);
  EXPECT_EQ(f.port.console, "ls\nCommand interpreter not found for ls\n");
}

TEST_F(HostCommand, InsideAMacrosConsoleLinesTheScreenStaysTheirs) {
  takeconsole(f.editor);
  ASSERT_TRUE(f.port.userowns);
  // The user's side owned the screen before the command, so hostcommand must leave it there
  // afterwards instead of restoring the editing screen.
  EXPECT_EQ(run("OS ,ls"), 0);
  EXPECT_TRUE(f.port.userowns) << "the macro's end takes the screen back";
  EXPECT_TRUE(f.editor.messages.consoletaken);
  resetconsole(f.editor);
}

TEST(HostFailureText, OneLineEach) {
  EXPECT_EQ(hostfailuretext(ENOENT, "x"), "Command interpreter not found for x\n");
  EXPECT_EQ(hostfailuretext(EPERM, "x"), "Unable to run x: Operation not permitted\n");
}

}  // namespace
}  // namespace ostrel
