// The program's entry: parse the command line, run the session on the
// terminal, end with its exit code.
#include <string>
#include <vector>

#include "devices/shell/systemshell.h"
#include "devices/terminal/terminal.h"
#include "macro/regina/reginarexx.h"
#include "core/editor.h"
#include "files/recoveryjournal.h"
#include "session/options.h"
#include "session/session.h"
#include "session/userlocale.h"

int main(int argc, char** argv) {
  const std::vector<std::string> words(argv + 1, argv + argc);
  ostrel::Editor editor;
  // Decided once, before any file is loaded.
  editor.devices.utf8locale = ostrel::userlocaleisutf8();
  editor.options = ostrel::parseoptions(words);
  // The real program keeps recovery journals; an editor made in memory (the tests) does not.
  editor.files.recoverdir = ostrel::recoverdirectory();
  ostrel::terminal::Terminal terminal;
  ostrel::shell::SystemShell shell;
  editor.devices.shell = &shell;
  ostrel::ReginaRexx rexx;
  editor.macro.rexx = &rexx;
  return ostrel::runsession(editor, terminal, terminal);
}
