#include "devices/shell/systemshell.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <vector>

extern char** environ;

namespace ostrel::shell {

namespace {

constexpr const char* kDefaultShell = "/bin/sh";

// The signals a child must start with in their default disposition: the
// editor ignores the interrupt keys, and the others may be ignored or caught
// by the program that started it. A caught signal goes back to its default
// at exec by itself; an ignored one would stay ignored in the command.
constexpr int kDefaultSignals[] = {SIGINT, SIGQUIT, SIGHUP, SIGTERM, SIGPIPE, SIGXFSZ,
                                   SIGTSTP, SIGTTIN, SIGTTOU, SIGCHLD, SIGALRM, SIGUSR1, SIGUSR2};

// Spawn attributes that give the child default signals and no blocked ones.
class SpawnAttributes {
 public:
  SpawnAttributes() {
    ready_ = posix_spawnattr_init(&attributes_) == 0;
    if (!ready_) return;
    sigset_t defaults;
    sigemptyset(&defaults);
    for (int signal : kDefaultSignals) sigaddset(&defaults, signal);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigdefault(&attributes_, &defaults);
    posix_spawnattr_setsigmask(&attributes_, &none);
    posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
  }
  ~SpawnAttributes() {
    if (ready_) posix_spawnattr_destroy(&attributes_);
  }
  SpawnAttributes(const SpawnAttributes&) = delete;
  SpawnAttributes& operator=(const SpawnAttributes&) = delete;

  const posix_spawnattr_t* get() const { return ready_ ? &attributes_ : nullptr; }

 private:
  posix_spawnattr_t attributes_{};
  bool ready_ = false;
};

}  // namespace

SystemShell::SystemShell() {
  const char* shell = std::getenv("SHELL");
  shell_ = shell != nullptr && *shell != '\0' ? shell : kDefaultShell;
}

ShellOutcome SystemShell::run(std::string_view command) {
  std::string program = shell_;
  std::string option = "-c";
  std::string line(command);
  std::vector<char*> arguments{program.data()};
  if (!line.empty()) {
    arguments.push_back(option.data());
    arguments.push_back(line.data());
  }
  arguments.push_back(nullptr);

  // What the editor wrote must reach the terminal before the command's own output.
  std::fflush(nullptr);
  const SpawnAttributes attributes;
  pid_t child = 0;
  // A shell named without a directory is looked for along PATH.
  const int error = posix_spawnp(&child, program.c_str(), nullptr, attributes.get(), arguments.data(), environ);
  if (error != 0) return {ShellOutcome::Kind::NotStarted, error};

  int status = 0;
  // A signal the editor notes (a hang-up) interrupts the wait, not the command.
  while (waitpid(child, &status, 0) < 0) {
    // Reaped by someone else (SIGCHLD ignored): it ran, its status is lost.
    if (errno != EINTR) return {ShellOutcome::Kind::Exited, 0};
  }
  if (WIFSIGNALED(status)) return {ShellOutcome::Kind::Signalled, WTERMSIG(status)};
  return {ShellOutcome::Kind::Exited, WIFEXITED(status) ? WEXITSTATUS(status) : 0};
}

void SystemShell::writeerror(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stderr);
  std::fflush(stderr);
}

}  // namespace ostrel::shell
