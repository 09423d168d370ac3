// Loads a file into a FileBlock, and with "save" writes it back as SAVE does (the check for a
// change on disk, the safe save), so that whole processes can be timed against another
// editor doing the same (bench/loadsave.sh).
//   filebench load FILE
//   filebench save FILE
// With a third operand utf8, the locale counts as UTF-8 (the file may load as UTF-8 text).
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "files/startupload.h"
#include "files/filecommands.h"
#include "core/editor.h"
#include "store/fileblock.h"
#include "store/filering.h"

int main(int argc, char** argv) {
  const bool utf8 = argc == 4 && std::strcmp(argv[3], "utf8") == 0;
  if ((argc != 3 && !utf8) || (std::strcmp(argv[1], "load") != 0 && std::strcmp(argv[1], "save") != 0)) {
    std::fprintf(stderr, "usage: filebench load|save FILE [utf8]\n");
    return 2;
  }
  const bool save = std::strcmp(argv[1], "save") == 0;
  auto* editor = new ostrel::Editor;  // never freed: the editor leaves its last file to the system too
  editor->devices.utf8locale = utf8;
  ostrel::FileBlock* current = nullptr;
  if (ostrel::newfileblock(*editor, current) != 0) return 1;
  current->name = argv[2];
  ostrel::Message message;
  const ostrel::WholeLoad load = ostrel::loadwholefile(*current, message);
  if (load.outcome != ostrel::LoadOutcome::Loaded) {
    std::fprintf(stderr, "%s\n", message.str().c_str());
    _exit(1);
  }
  int position = 4;
  if (save && ostrel::savecommand(*editor, "SAVE", position, current, message) != 0) {
    std::fprintf(stderr, "%s\n", message.str().c_str());
    _exit(1);
  }
  std::fprintf(stderr, "%d lines\n", current->size());
  std::fflush(stderr);
  _exit(0);
}
