// The Regina implementation of the interpreter port, with real programs.
#include "macro/regina/reginarexx.h"

#include <gtest/gtest.h>

#include <pthread.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <fstream>
#include <string>
#include <vector>

namespace ostrel {
namespace {

// Records what a program sends; a command "STORE name value" sets a variable
// of the running program and "FETCH name" reads one back.
class RecordingHost : public RexxHost {
 public:
  // The host only refers to the port, so the port must be declared first and outlive it.
  explicit RecordingHost(RexxPort& rexx) : rexx_(rexx) {}
  // Called while the program runs; the value returned here is what the program finds in RC.
  int command(std::string_view text) override {
    commands.emplace_back(text);
    if (text.rfind("STORE ", 0) == 0) {
      // The name ends at the first blank: "STORE TRUNC.1 72" leaves "TRUNC.1 72", which gives the
      // name TRUNC.1 and the value 72. A blank behind the name is required.
      const std::string rest(text.substr(6));
      const std::size_t blank = rest.find(' ');
      return rexx_.store(rest.substr(0, blank), rest.substr(blank + 1));
    }
    if (text.rfind("FETCH ", 0) == 0) {
      // The marker keeps a variable that has no value apart from one that holds an empty text.
      fetched.push_back(rexx_.fetch(text.substr(6)).value_or("<none>"));
      return 0;
    }
    return text == "FAIL" ? 2 : 0;
  }
  void say(std::string_view line) override { said.emplace_back(line); }
  void trace(std::string_view line) override { traced.emplace_back(line); }
  std::optional<std::string> pull() override { return std::string("typed answer"); }

  std::vector<std::string> commands, said, traced, fetched;

 private:
  RexxPort& rexx_;
};

// The stream is a temporary that closes at the end of its statement, so the text is complete on
// disk before the path is handed out. The caller removes the file.
std::string program(const std::string& name, const std::string& text) {
  const std::string path = (std::filesystem::temp_directory_path() / name).string();
  std::ofstream(path) << text;
  return path;
}

TEST(ReginaRexx, ARunSendsCommandsSetsVariablesAndReturnsItsCode) {
  ReginaRexx rexx;
  ASSERT_TRUE(rexx.registerenvironment("OSTREL"));
  ASSERT_TRUE(rexx.registerenvironment("OSTREL"));  // once is enough
  const std::string path = program("ostrel-regina-run.rex",
                                   "/* */\n"
                                   "parse arg words\n"
                                   "'TOP   '\n"
                                   "'STORE TRUNC.1 72'\n"
                                   "say 'trunc is' trunc.1 'rc' rc\n"
                                   "x = 5\n"
                                   "'FETCH X'\n"
                                   "'FAIL'\n"
                                   "say 'after' rc\n"
                                   "parse pull line\n"
                                   "say line\n"
                                   "return words + 1\n");
  RecordingHost host(rexx);
  // The argument arrives with its blanks, and REXX arithmetic ignores blanks around a number, so "
  // 41 " + 1 returns 42.
  const RexxOutcome outcome = rexx.run(path, " 41 ", "OSTREL", host);
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.returncode, 42);
  // Commands reach the host exactly as written, with the trailing blanks of TOP.
  EXPECT_EQ(host.commands, (std::vector<std::string>{"TOP   ", "STORE TRUNC.1 72", "FETCH X", "FAIL"}));
  EXPECT_EQ(host.fetched, std::vector<std::string>{"5"});
  // RC is 0 after the STORE and 2 after FAIL, as the host returned them.
  EXPECT_EQ(host.said, (std::vector<std::string>{"trunc is 72 rc 0", "after 2", "typed answer"}));
  std::filesystem::remove(path);
}

TEST(ReginaRexx, AnUnknownRoutineIsAnErrorNotAShellCommand) {
  ReginaRexx rexx;
  ASSERT_TRUE(rexx.registerenvironment("OSTREL"));
  const std::string path = program("ostrel-regina-unknown.rex", "/* */\ncall nosuchroutine\nreturn 3\n");
  RecordingHost host(rexx);
  const RexxOutcome outcome = rexx.run(path, "", "OSTREL", host);
  // The status is the REXX error number made negative: error 43 is a routine that was not found.
  // The program stops there, so its return 3 is not reached.
  EXPECT_EQ(outcome.status, -43);
  // This option keeps Regina from trying an unknown routine as a command of the operating system.
  EXPECT_NE(std::string(std::getenv("REGINA_OPTIONS")).find("NOEXT_COMMANDS_AS_FUNCS"), std::string::npos);
  EXPECT_FALSE(host.traced.empty());  // Regina's error text comes through the exit
  std::filesystem::remove(path);
}

// Regina nests C calls for every REXX call and sets no limit: a program whose calls nest
// without end is halted at the guard of its own stack and ends with an error, and the
// process goes on. The guard is set again for the next run; a deep but finite recursion
// runs as before.
TEST(ReginaRexx, RunawayRecursionEndsTheProgramAndNotTheProcess) {
#if defined(__SANITIZE_ADDRESS__)
  // Seen with Regina 3.6: the traceback of an error 14 or more calls deep writes 24 bytes
  // past a buffer of its own, which the address sanitizer stops the run for.
  GTEST_SKIP() << "Regina writes past its traceback buffer for an error this deep";
#endif
  ReginaRexx rexx;
  ASSERT_TRUE(rexx.registerenvironment("OSTREL"));
  const std::string pid = std::to_string(::getpid());
  const std::string runaway = program("ostrel-regina-runaway-" + pid + ".rex",
                                      "/* */\ncall f 1\nreturn 0\nf: procedure\n  parse arg n\n  call f n + 1\n  return\n");
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    RecordingHost host(rexx);
    const RexxOutcome outcome = rexx.run(runaway, "", "OSTREL", host);
    EXPECT_EQ(outcome.status, -11);
    ASSERT_FALSE(host.traced.empty());
    EXPECT_EQ(host.traced.back(), "Macro ended: its calls nest deeper than its stack of 8 MB allows");
  }
  const std::string deep = program("ostrel-regina-deep-" + pid + ".rex",
                                   "/* */\nreturn f(2000)\nf: procedure\n  parse arg n\n  if n = 0 then return 0\n"
                                   "  return f(n - 1) + 1\n");
  RecordingHost host(rexx);
  const RexxOutcome outcome = rexx.run(deep, "", "OSTREL", host);
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.returncode, 2000);
  std::filesystem::remove(runaway);
  std::filesystem::remove(deep);
}

// A signal handler may portably write only a lock-free atomic or an object of this type.
volatile std::sig_atomic_t noted = 0;
extern "C" void notesignal(int signal) { noted = signal; }

// Regina puts handlers of its own on SIGINT, SIGTERM and SIGHUP at its first
// call; the editor's stay. While a program runs, a hang-up is noted as the
// editor's handler notes it, and the program halts.
TEST(ReginaRexx, TheEditorsSignalDispositionsStayAndAHangUpHaltsTheProgram) {
  struct sigaction noting {};
  noting.sa_handler = notesignal;
  sigemptyset(&noting.sa_mask);
  sigaction(SIGHUP, &noting, nullptr);
  sigaction(SIGTERM, &noting, nullptr);
  std::signal(SIGINT, SIG_IGN);
  // With a null new action, sigaction only reports the disposition. The check is repeated after
  // each call that might bring in Regina's own handlers.
  auto unchanged = [] {
    struct sigaction now {};
    sigaction(SIGHUP, nullptr, &now);
    EXPECT_EQ(now.sa_handler, &notesignal);
    sigaction(SIGTERM, nullptr, &now);
    EXPECT_EQ(now.sa_handler, &notesignal);
    sigaction(SIGINT, nullptr, &now);
    EXPECT_EQ(now.sa_handler, SIG_IGN);
  };
  ReginaRexx rexx;
  EXPECT_EQ(rexx.store("A.1", "x"), 144);  // the pool, outside a run, may be the first call
  unchanged();
  ASSERT_TRUE(rexx.registerenvironment("OSTREL"));
  unchanged();

  const std::string path = program("ostrel-regina-hangup.rex", "/* */\ndo forever\n  nop\nend\n");
  RecordingHost host(rexx);
  // Taken here because pthread_self inside the lambda would name the helper thread.
  const pthread_t runner = pthread_self();
  // The delay lets the program get into its loop, which has no end of its own, so run returns only
  // if the signal halts it. pthread_kill aims at the thread that runs the interpreter, not at just
  // any thread of the process.
  std::thread hangup([runner] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    pthread_kill(runner, SIGHUP);
  });
  const RexxOutcome outcome = rexx.run(path, "", "OSTREL", host);
  hangup.join();
  // Error 4, program interrupted, made negative like the other interpreter errors.
  EXPECT_EQ(outcome.status, -4);
  EXPECT_EQ(noted, SIGHUP);
  unchanged();
  // Dispositions belong to the whole process, so the test's handlers must not stay behind for
  // later tests.
  std::signal(SIGHUP, SIG_DFL);
  std::signal(SIGTERM, SIG_DFL);
  std::signal(SIGINT, SIG_DFL);
  std::filesystem::remove(path);
}

TEST(ReginaRexx, VariablesCannotBeReachedWhenNoProgramRuns) {
  ReginaRexx rexx;
  // The pool belongs to a running program: outside a run, store gives a nonzero code and fetch
  // gives no value instead of an empty text.
  EXPECT_NE(rexx.store("A.1", "x"), 0);
  EXPECT_FALSE(rexx.fetch("A.1").has_value());
}

}  // namespace
}  // namespace ostrel
