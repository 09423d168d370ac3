// Program-wide state of this subsystem, held by the Editor: macro nesting,
// the REXX interface and the trust kept for profiles.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/boundedtext.h"
#include "core/commandfn.h"

namespace ostrel {

struct Editor;
struct FileBlock;
class RexxPort;

// The answer to "run this untrusted profile?": once, always (remembered with
// the file's content hash), or not; kNoAnswer when nobody can be asked.
enum class TrustAnswer : uint8_t { Once, Always, No, NoAnswer };

struct MacroState {
  int16_t depth = 0;  // MACRO commands in progress; at most 4

  // The macro layer stands above the dispatcher, since a macro runs its
  // commands through it. The dispatcher's MACRO row (the implicit macro goes
  // through it too) and EDIT's profile for a new file reach the layer through
  // these two entry points, which installmacros (macro/macrocommand.h) fills;
  // the session calls it once at start-up. While they are empty, no macro
  // is ever found and EDIT runs no profile.
  CommandFn* runmacro = nullptr;
  int (*runprofileforfile)(Editor& editor, FileBlock*& current) = nullptr;

  // The REXX interpreter, not owned: the program's entry gives it Regina,
  // tests a ScriptedRexx (macro/scriptedrexx.h). While it is empty, REXX
  // macros answer 6 "Unable to register REXX subcommand processor".
  RexxPort* rexx = nullptr;
  // The editor's environment is registered with the interpreter once a run:
  // set at the first success, tried again at every REXX macro until then.
  bool rexxregistered = false;

  // Asks the user about a profile found where it may have been planted; the
  // start-up screen installs it. Empty: nobody can be asked.
  std::function<TrustAnswer(std::string_view question)> asktrust;

  // Shows "Executing profile " with the path while the logo is up; the
  // start-up screen installs it.
  std::function<void(std::string_view path)> showprofile;

  // Where "always" answers are kept; empty means the user's state directory
  // ($XDG_STATE_HOME/ostrel/trusted, or ~/.local/state/ostrel/trusted).
  std::string trustedstore;

  // This run's answers, each "hash path", so EDIT does not ask again for a
  // profile the user already answered for.
  std::vector<std::string> trustedonce;
  std::vector<std::string> declined;
};

}  // namespace ostrel
