// The REXX interpreter's double: a program is a list of commands, each sent
// to the host in turn, with every return code and every stored variable
// recorded. A line "say text" is said instead, "trace text" traced, and
// "pull" reads a line (recorded in pulled, "<end>" at the end of input).
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "macro/rexxport.h"

namespace ostrel {

class ScriptedRexx : public RexxPort {
 public:
  // The commands of the program at path; the program returns `returns`, and
  // the run ends with the interpreter's status (minus a REXX error number).
  void script(const std::string& path, std::vector<std::string> commands, int returns = 0, int status = 0);
  // How many registrations fail before one succeeds.
  int failingregistrations = 0;
  // Names the variable pool refuses, answering 8 (a bad name) as Regina does.
  std::set<std::string> refusednames;

  bool registerenvironment(std::string_view environment) override;
  RexxOutcome run(const std::string& path, std::string_view argument, std::string_view environment,
                  RexxHost& host) override;
  int store(std::string_view name, std::string_view value) override;
  std::optional<std::string> fetch(std::string_view name) override;

  // What happened, in order.
  std::vector<std::string> registered;        // environments registered
  std::vector<std::string> arguments;         // the argument string of each run
  std::vector<int> returncodes;               // of every command sent
  std::vector<std::string> pulled;            // the lines the program read
  std::map<std::string, std::string> variables;
  std::vector<std::string> storedorder;       // names as stored, in order

 private:
  struct Program {
    std::vector<std::string> commands;
    int returns = 0;
    int status = 0;
  };
  std::map<std::string, Program> programs_;
  bool running_ = false;
};

}  // namespace ostrel
