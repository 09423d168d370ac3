// The REXX interpreter as the macro layer uses it: run a program with the
// editor as its subcommand environment and its input/output exit, and read
// and set the running program's variables. Regina stands behind it in the
// program (macro/regina); tests use the scripted double (macro/scriptedrexx.h).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/variablestore.h"

namespace ostrel {

// The editor's side while a program runs.
class RexxHost {
 public:
  virtual ~RexxHost() = default;
  // A command the program addressed to the editor's environment; its return
  // code becomes the program's RC.
  virtual int command(std::string_view text) = 0;
  // A line the program says, or a trace line of the interpreter's.
  virtual void say(std::string_view line) = 0;
  virtual void trace(std::string_view line) = 0;
  // A line the program reads when its stack is empty; nothing at the end of
  // the input.
  virtual std::optional<std::string> pull() = 0;
};

// How a run ended: the interpreter's status (0, or minus the REXX error
// number of an error inside the program) and the program's return code, the
// 16-bit value of what it returned (0 when it returned nothing).
struct RexxOutcome {
  int status = 0;
  int returncode = 0;
};

class RexxPort : public VariableStore {
 public:
  // Makes the environment known to the interpreter, with the input/output
  // exit; true when it is (the macro layer asks until it is, then no more).
  virtual bool registerenvironment(std::string_view environment) = 0;
  // Runs the program at path (an absolute path) as a subroutine with one
  // argument string; the commands it addresses to the environment reach host.
  virtual RexxOutcome run(const std::string& path, std::string_view argument, std::string_view environment,
                          RexxHost& host) = 0;
  // The running program's variables by their exact names; only while a
  // program runs (from inside host.command). store gives 0 when it was set.
  int store(std::string_view name, std::string_view value) override = 0;
  virtual std::optional<std::string> fetch(std::string_view name) = 0;
};

}  // namespace ostrel
