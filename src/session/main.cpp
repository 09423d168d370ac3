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
#include "store/linestore.h"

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
  const int code = ostrel::runsession(editor, terminal, terminal);
#ifndef OSTREL_FULL_TEARDOWN
  // The lines go back to the system with their pool, in a few calls. The
  // sanitizer builds free every record on its own, so that a leak shows.
  ostrel::abandonlines(editor);
#endif
  return code;
}
