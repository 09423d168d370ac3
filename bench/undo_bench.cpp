// What undo costs, measured inside one process on a file loaded as the
// program loads it, the sides in turn in every run:
//   change: C /alpha/omega/ * * and SAVE, with undo on against undo off
//   undo:   UNDO of that change, against the change itself
//   dd:     the lines 50,000 to 949,999 deleted as a DD block deletes them, and their UNDO
// Prints one line per run, in seconds: the change and SAVE with undo on, the
// same with undo off, the change alone (undo on), its UNDO, the DD, its UNDO.
// bench/undo.sh runs it and sets the figures against vim.
//   undo_bench FILE SAVEFILE RUNS
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "command/dispatcher.h"
#include "core/editor.h"
#include "files/startupload.h"
#include "store/fileblock.h"
#include "store/filering.h"
#include "store/journal.h"
#include "store/linestore.h"

namespace {

using namespace ostrel;
using Clock = std::chrono::steady_clock;

// Editors are left to the system at the end, as the program leaves them.
std::vector<std::unique_ptr<Editor>> kept;

FileBlock* load(const char* name, bool undo) {
  kept.push_back(std::make_unique<Editor>());
  Editor& editor = *kept.back();
  editor.settings.consolemode = false;
  editor.undo.on = undo;
  FileBlock* current = nullptr;
  if (newfileblock(editor, current) != 0) std::exit(1);
  current->name = name;
  Message message;
  if (loadwholefile(*current, message).outcome != LoadOutcome::Loaded) {
    std::fprintf(stderr, "%s\n", message.str().c_str());
    _exit(1);
  }
  return current;
}

double run(FileBlock*& current, const std::string& command) {
  std::string text = command;
  const auto start = Clock::now();
  beginturn(current->editor);
  docommand(current->editor, current, text, Origin::Typed);
  endturn(current->editor);
  return std::chrono::duration<double>(Clock::now() - start).count();
}

double changeandsave(const char* name, const char* savefile, bool undo, double* undotime) {
  FileBlock* current = load(name, undo);
  const double change = run(current, "C /alpha/omega/ * *");
  const double save = run(current, std::string("SAVE ") + savefile);
  if (undotime != nullptr) {
    undotime[0] = change;
    undotime[1] = run(current, "UNDO");
  }
  return change + save;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: undo_bench FILE SAVEFILE RUNS\n");
    return 2;
  }
  const int runs = std::atoi(argv[3]);
  for (int i = 0; i < runs; ++i) {
    double undo[2] = {0, 0};  // the change alone, its UNDO
    double on = 0;
    double off = 0;
    // The side that goes first changes from run to run.
    if (i % 2 == 0) {
      on = changeandsave(argv[1], argv[2], true, undo);
      off = changeandsave(argv[1], argv[2], false, nullptr);
    } else {
      off = changeandsave(argv[1], argv[2], false, nullptr);
      on = changeandsave(argv[1], argv[2], true, undo);
    }
    FileBlock* file = load(argv[1], true);
    LineRecord* first = file->topoffile;
    for (int n = 0; n < 50000; ++n) first = first->next;
    LineRecord* stop = first;
    for (int n = 50000; n < 950000; ++n) stop = stop->next;
    const auto start = Clock::now();
    beginturn(file->editor);
    deletelines(*file, first, stop);
    file->countchange();
    endturn(file->editor);
    const double dd = std::chrono::duration<double>(Clock::now() - start).count();
    const double ddundo = run(file, "UNDO");
    std::printf("%.4f %.4f %.4f %.4f %.4f %.4f\n", on, off, undo[0], undo[1], dd, ddundo);
    std::fflush(stdout);
  }
  _exit(0);
}
