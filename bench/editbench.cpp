// Runs plain command lines on a file as a profile macro would, without a
// terminal: loads the file, passes each line through the dispatcher and ends
// when the last line is done or the ring is empty. bench/editcommands.sh
// times it (and the editor itself, where it runs its profile) against vim and
// sed.
//   editbench FILE COMMAND...
#include <unistd.h>

#include <cstdio>
#include <string>

#include "command/dispatcher.h"
#include "files/recoveryjournal.h"
#include "files/startupload.h"
#include "core/editor.h"
#include "store/fileblock.h"
#include "store/filering.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: editbench FILE COMMAND...\n");
    return 2;
  }
  auto* editor = new ostrel::Editor;  // never freed: the system takes the memory back at once
  editor->settings.consolemode = false;
  ostrel::FileBlock* current = nullptr;
  if (ostrel::newfileblock(*editor, current) != 0) return 1;
  current->name = argv[1];
  ostrel::Message message;
  if (ostrel::loadwholefile(*current, message).outcome != ostrel::LoadOutcome::Loaded) {
    std::fprintf(stderr, "%s\n", message.str().c_str());
    _exit(1);
  }
  int result = 0;
  for (int i = 2; i < argc && current != nullptr; ++i) {
    std::string text = argv[i];
    result = ostrel::docommand(*editor, current, text, ostrel::Origin::PlainMacro);
    // Each command is a turn, as typed: what it changed is journalled (SET JOURNAL ON).
    ostrel::writejournals(*editor);
  }
  for (const ostrel::PostedMessage& posted : editor->messages.queue) {
    std::fprintf(stderr, "%s\n", posted.text.c_str());
  }
  std::fflush(stderr);
  _exit(result > 1 ? 1 : editor->exitcode);
}
