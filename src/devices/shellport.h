// The thin port through which host commands (DOS, OS, AIX, CMS, MVS) run:
// the user's shell, given the terminal as the user has it. The real one lives
// in devices/shell; tests use the scripted shell (devices/scriptedshell.h).
#pragma once

#include <string_view>

namespace ostrel {

// How a command run through the shell ended.
struct ShellOutcome {
  enum class Kind { Exited, Signalled, NotStarted };
  Kind kind = Kind::Exited;
  // The exit status, the number of the signal that ended it, or the system's
  // error number when the shell could not be started.
  int value = 0;
};

class ShellPort {
 public:
  virtual ~ShellPort() = default;

  // Runs the command line through the user's shell ($SHELL -c command, or
  // /bin/sh -c when SHELL is not set); an empty line starts the shell itself,
  // interactive. Waits until it ends. The caller has given the terminal to
  // the user first.
  virtual ShellOutcome run(std::string_view command) = 0;
  // The shell run(command) uses, for the texts about it.
  virtual std::string_view shellname() const = 0;
  // Writes text on the error output.
  virtual void writeerror(std::string_view text) = 0;
};

}  // namespace ostrel
