// A shell for tests: it runs nothing, keeps the command lines it was given
// and answers with the outcomes it was told, then with an exit status of 0.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "devices/shellport.h"

namespace ostrel {

class ScriptedShell : public ShellPort {
 public:
  ShellOutcome run(std::string_view command) override {
    commands.emplace_back(command);
    if (whilerunning) whilerunning(command);
    if (outcomes.empty()) return {};
    const ShellOutcome outcome = outcomes.front();
    outcomes.pop_front();
    return outcome;
  }
  std::string_view shellname() const override { return name; }
  void writeerror(std::string_view text) override { errors.append(text); }

  void exits(int status) { outcomes.push_back({ShellOutcome::Kind::Exited, status}); }
  void signalled(int signal) { outcomes.push_back({ShellOutcome::Kind::Signalled, signal}); }
  void fails(int error) { outcomes.push_back({ShellOutcome::Kind::NotStarted, error}); }

  std::string name = "/bin/sh";
  std::vector<std::string> commands;             // every command line run, in order
  std::deque<ShellOutcome> outcomes;             // the answers still to give
  std::function<void(std::string_view)> whilerunning;  // called as each command "runs"
  std::string errors;                            // what was written on the error output
};

}  // namespace ostrel
