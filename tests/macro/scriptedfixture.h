// An editor whose REXX interpreter is the scripted double: a macro is a list
// of commands sent to the editor's environment one by one.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "dispatchfixture.h"
#include "macro/macrocommand.h"
#include "macro/scriptedrexx.h"
#include "macrofiles.h"

namespace ostrel::testing {

class ScriptedRexxTest : public DispatchTest {
 protected:
  ScriptedRexxTest() {
    installmacros(editor);
    MacroDirectory::trustin(editor);
    editor.macro.rexx = &rexx;
  }

  // Runs the commands as the REXX macro "scripted" through MACRO, with the
  // arguments behind its name; gives MACRO's return code.
  int runscript(std::vector<std::string> commands, const std::string& arguments = "", int returns = 0) {
    rexx.script(directory.write("scripted.mac", "/* scripted */\n"), std::move(commands), returns);
    return run("MACRO scripted" + arguments);
  }

  // The variable as the macro would see it, or "<unset>".
  std::string variable(const std::string& name) const {
    const auto found = rexx.variables.find(name);
    return found == rexx.variables.end() ? "<unset>" : found->second;
  }

  MacroDirectory directory;
  ScriptedRexx rexx;
};

}  // namespace ostrel::testing
