// For the fault scripts: loads a file as the editor does at start-up, then runs each step on
// it and prints what came of it. A step is a command line (run through the dispatcher as a
// plain macro runs it), "!" and a shell command (run between two commands, as another
// program would), or "@hangup" (what the editor does when its terminal goes away).
//   ostrel_commandhelper FILE STEP...
// For each step it prints "> STEP", "rc N" for a command, the messages posted ("E:" or "I:"
// in front, one a line) and at the end "size N" (the lines in memory) or
// "ring empty". When the fault shim (tests/faults/failshim.cpp) is preloaded, only the file
// calls of the marked steps count, and "calls N" tells how many there were so far.
#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "command/dispatcher.h"
#include "core/editor.h"
#include "files/startupload.h"
#include "files/writefile.h"
#include "session/hangupexit.h"
#include "store/fileblock.h"

namespace {

using ArmFn = void (*)(int);
using CallsFn = long (*)();

// Each message on one line, however many rows it took.
void printmessages(ostrel::Editor& editor) {
  bool first = true;
  for (const ostrel::PostedMessage& posted : editor.messages.queue) {
    if (!posted.continues) std::printf("%s%s", first ? "" : "\n", posted.error ? "E:" : "I:");
    std::printf("%s", posted.text.c_str());
    first = false;
  }
  if (!first) std::printf("\n");
  editor.messages.queue.clear();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: ostrel_commandhelper FILE STEP...\n");
    return 2;
  }
  const auto arm = reinterpret_cast<ArmFn>(::dlsym(RTLD_DEFAULT, "ostrel_fault_arm"));
  const auto calls = reinterpret_cast<CallsFn>(::dlsym(RTLD_DEFAULT, "ostrel_fault_calls"));
  auto editor = std::make_unique<ostrel::Editor>();
  editor->settings.consolemode = false;
  editor->settings.msgimmediate = false;
  ostrel::FileBlock* current = nullptr;
  if (ostrel::loadstartfile(*editor, current, argv[1]) != 0) return 1;
  std::printf("> load %s\n", argv[1]);
  printmessages(*editor);
  for (int i = 2; i < argc; ++i) {
    const std::string step = argv[i];
    std::printf("> %s\n", step.c_str());
    if (step.rfind("!", 0) == 0) {
      std::fflush(stdout);
      if (std::system(step.c_str() + 1) != 0) std::printf("shell step failed\n");
      continue;
    }
    const bool marked = step.rfind("*", 0) == 0;
    const std::string command = marked ? step.substr(1) : step;
    if (marked && arm != nullptr) arm(1);
    if (command.rfind("@dump ", 0) == 0) {
      ostrel::Message message;
      if (current == nullptr || ostrel::writefile(*current, command.substr(6), current->topoffile, nullptr, message) != 0) {
        std::printf("dump failed: %s\n", message.str().c_str());
      }
    } else if (command == "@hangup") {
      const int failed = ostrel::savechangedfiles(*editor);
      if (arm != nullptr) arm(0);
      std::printf("failed %d\n", failed);
    } else {
      if (current == nullptr) break;
      std::string text = command;
      const int result = ostrel::docommand(*editor, current, text, ostrel::Origin::PlainMacro);
      if (arm != nullptr) arm(0);
      std::printf("rc %d\n", result);
    }
    if (marked && calls != nullptr) std::printf("calls %ld\n", calls());
    printmessages(*editor);
  }
  if (current != nullptr) {
    std::printf("size %d\n", current->size());
  } else {
    std::printf("ring empty\n");
  }
  std::fflush(stdout);
  return 0;
}
