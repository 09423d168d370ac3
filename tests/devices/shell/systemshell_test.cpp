// The real shell port, run with the system's shells.
#include "devices/shell/systemshell.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "keptsurroundings.h"

namespace ostrel {
namespace {

namespace fs = std::filesystem;
using testing::KeptVariable;
using Kind = ShellOutcome::Kind;

class SystemShellTest : public ::testing::Test {
 protected:
  SystemShellTest() {
    // mkdtemp writes the name it made over the X characters, so the pattern has to be a writable
    // array and not a string literal.
    char pattern[] = "/tmp/ostrel-shell-XXXXXX";
    dir = mkdtemp(pattern);
  }
  ~SystemShellTest() override { fs::remove_all(dir); }
  std::string read(const std::string& name) const {
    std::ifstream in(dir / name);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  fs::path dir;
};

TEST_F(SystemShellTest, TheExitStatusAndTheShellThatRanIt) {
  const KeptVariable shell("SHELL", "/bin/bash");
  shell::SystemShell port;
  EXPECT_EQ(port.shellname(), "/bin/bash");
  const std::string out = (dir / "out").string();
  // BASH_VERSION is empty in a shell other than bash, where echo would write a bare line end. The
  // exit 3 gives a status that a successful echo could not.
  ShellOutcome outcome = port.run("echo \"$BASH_VERSION\" >" + out + "; exit 3");
  EXPECT_EQ(outcome.kind, Kind::Exited);
  EXPECT_EQ(outcome.value, 3);
  EXPECT_NE(read("out"), "\n") << "bash ran the command";
  outcome = port.run("true");
  EXPECT_EQ(outcome.kind, Kind::Exited);
  EXPECT_EQ(outcome.value, 0);
}

TEST_F(SystemShellTest, WithoutSHELLItIsBinSh) {
  for (const std::optional<std::string>& value : {std::optional<std::string>{}, std::optional<std::string>{""}}) {
    const KeptVariable shell("SHELL", value);
    shell::SystemShell port;
    EXPECT_EQ(port.shellname(), "/bin/sh");
    const ShellOutcome outcome = port.run("exit 7");
    EXPECT_EQ(outcome.kind, Kind::Exited);
    EXPECT_EQ(outcome.value, 7);
  }
}

TEST_F(SystemShellTest, ACommandEndedByASignalAndTheSignalsItStartsWith) {
  const KeptVariable shell("SHELL", "/bin/sh");
  shell::SystemShell port;
  // $$ is the shell's own process id, so the shell itself dies of the signal. The value is the
  // bare signal number, not a status of 128 plus it.
  ShellOutcome outcome = port.run("kill -TERM $$");
  EXPECT_EQ(outcome.kind, Kind::Signalled);
  EXPECT_EQ(outcome.value, SIGTERM);
  // The editor ignores the interrupt keys; its commands do not.
  auto* const before = std::signal(SIGINT, SIG_IGN);
  // An ignored signal stays ignored across exec, so a shell started with SIG_IGN still in force
  // would survive the kill and go on to exit 0, giving Exited with 0 instead of Signalled.
  outcome = port.run("kill -INT $$; exit 0");
  std::signal(SIGINT, before);
  EXPECT_EQ(outcome.kind, Kind::Signalled);
  EXPECT_EQ(outcome.value, SIGINT);
}

TEST_F(SystemShellTest, AShellThatCannotStart) {
  {
    const KeptVariable shell("SHELL", (dir / "nosuchshell").string());
    shell::SystemShell port;
    const ShellOutcome outcome = port.run("true");
    EXPECT_EQ(outcome.kind, Kind::NotStarted);
    EXPECT_EQ(outcome.value, ENOENT);
  }
  {
    // An executable file that is no program and no script.
    const fs::path garbage = dir / "garbage";
    // The temporary stream closes at the end of this statement, so the bytes are written and this
    // stream no longer holds the file open when it is to be run.
    std::ofstream(garbage) << "\x7f\x01\x02\x03 not a program";
    // Without an execute bit the start would fail with EACCES before the contents are looked at,
    // and ENOEXEC would not be reached.
    chmod(garbage.c_str(), 0755);
    const KeptVariable shell("SHELL", garbage.string());
    shell::SystemShell port;
    const ShellOutcome outcome = port.run("true");
    EXPECT_EQ(outcome.kind, Kind::NotStarted);
    EXPECT_EQ(outcome.value, ENOEXEC);
  }
}

}  // namespace
}  // namespace ostrel
