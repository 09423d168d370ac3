// For the end-to-end test of saving under SIGKILL: loads SOURCE and saves its lines over
// TARGET with the safe save, as SAVE does.
//   ostrel_savehelper SOURCE TARGET
#include <cstdio>
#include <memory>

#include "files/startupload.h"
#include "files/writefile.h"
#include "core/editor.h"
#include "store/fileblock.h"
#include "store/filering.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: ostrel_savehelper SOURCE TARGET\n");
    return 2;
  }
  auto editor = std::make_unique<ostrel::Editor>();
  ostrel::FileBlock* current = nullptr;
  if (ostrel::newfileblock(*editor, current) != 0) return 1;
  current->name = argv[1];
  ostrel::Message message;
  if (ostrel::loadwholefile(*current, message).outcome != ostrel::LoadOutcome::Loaded) {
    std::fprintf(stderr, "%s\n", message.str().c_str());
    return 1;
  }
  if (ostrel::writefile(*current, argv[2], current->topoffile, nullptr, message) != 0) {
    std::fprintf(stderr, "%s\n", message.str().c_str());
    return 1;
  }
  return 0;
}
