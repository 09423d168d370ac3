// The command dispatcher on random command lines: the input is split into lines, each run
// through docommand on a loaded file as a plain macro's lines are, in a sandbox where only a
// scratch directory can be written. Nothing may crash, and after every command every file in
// the ring must pass the line store's invariant check.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "command/dispatcher.h"
#include "core/editor.h"
#include "files/startupload.h"
#include "sandbox.h"
#include "store/fileblock.h"
#include "store/filering.h"
#include "store/linestore.h"

namespace {

constexpr int kMaxCommands = 64;
constexpr std::size_t kMaxLine = 600;

const char kStartText[] =
    "The first line of the test file\n"
    "  a line with blanks   and\ttabs\n"
    "\n"
    "ABC abc AbC 123 x'41'\n"
    "a fox jumps over the fox\n"
    "the last line\n";

void checkring(const ostrel::Editor& editor, const std::string& after) {
  for (const ostrel::FileBlock* file = editor.ringhead.get(); file != nullptr; file = file->nextfile.get()) {
    if (const std::string fault = ostrel::checkfile(*file); !fault.empty()) {
      std::fprintf(stderr, "dispatcher: after [%s]: %s\n", after.c_str(), fault.c_str());
      std::abort();
    }
  }
  if (const std::string fault = ostrel::checkrecoverlist(editor); !fault.empty()) {
    std::fprintf(stderr, "dispatcher: after [%s]: recover list: %s\n", after.c_str(), fault.c_str());
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::string reason;
  if (!ostrel::fuzz::entersandbox(reason)) {
    std::fprintf(stderr, "SKIP: dispatcher: no sandbox here (%s)\n", reason.c_str());
    std::exit(77);
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::ofstream("test.txt", std::ios::binary | std::ios::trunc) << kStartText;
  ostrel::Editor editor;
  editor.settings.consolemode = false;
  editor.settings.msgimmediate = false;
  // Only macros the input itself writes may be found.
  editor.files.datadir.clear();
  editor.files.treedir.clear();
  ostrel::FileBlock* current = nullptr;
  if (ostrel::loadstartfile(editor, current, "test.txt") != 0) return 0;
  const std::string input(reinterpret_cast<const char*>(data), size);
  std::size_t start = 0;
  for (int count = 0; count < kMaxCommands && start <= input.size() && current != nullptr; ++count) {
    std::size_t end = input.find('\n', start);
    if (end == std::string::npos) end = input.size();
    std::string line = input.substr(start, std::min(end - start, kMaxLine));
    start = end + 1;
    const std::string ran = line;
    ostrel::docommand(editor, current, line, ostrel::Origin::PlainMacro);
    editor.messages.queue.clear();
    checkring(editor, ran);
  }
  return 0;
}
