// An editor with a screen and a keyboard in memory whose REXX macros the
// real Regina interpreter runs.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../macrofiles.h"
#include "command/dispatcher.h"
#include "macro/macrocommand.h"
#include "macro/regina/reginarexx.h"
#include "screenfixture.h"
#include "testmessages.h"

namespace ostrel::testing {

inline constexpr const char* kPrompt = "   Press Enter to continue   ";
inline constexpr KeyStroke kEnter{13, 28};

class ReginaMacroTest : public ::testing::Test, public ScreenFixture {
 protected:
  ReginaMacroTest() {
    installmacros(editor);
    MacroDirectory::trustin(editor);
    editor.macro.rexx = &rexx;
    editor.settings.pause = false;
    editor.settings.msgimmediate = false;
  }

  int run(const std::string& text) {
    std::string line = text;
    return docommand(editor, current, line, Origin::Typed);
  }
  // Writes the REXX macro and runs it by MACRO; gives MACRO's return code.
  int runmacro(const std::string& program, const std::string& arguments = "") {
    directory.write("rx.mac", "/* a REXX macro */\n" + program);
    return run("MACRO rx" + arguments);
  }
  // What the macro said, line by line.
  std::vector<std::string> said() const {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end = port.console.find('\n'); end != std::string::npos;
         end = port.console.find('\n', start)) {
      lines.push_back(port.console.substr(start, end - start));
      start = end + 1;
    }
    return lines;
  }
  int prompts() const {
    int count = 0;
    for (std::size_t at = port.console.find(kPrompt); at != std::string::npos; at = port.console.find(kPrompt, at + 1)) {
      ++count;
    }
    return count;
  }
  std::vector<std::string> messages() const { return postedtexts(editor); }

  MacroDirectory directory;
  ReginaRexx rexx;
};

}  // namespace ostrel::testing
