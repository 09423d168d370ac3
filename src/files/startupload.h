// Loading a whole named file into a new FileBlock: the first file at start-up, and each file
// that EDIT adds.
#pragma once

#include <functional>
#include <string>

#include "core/boundedtext.h"

namespace ostrel {

struct Editor;
struct FileBlock;

// What loading a whole file came to.
enum class LoadOutcome {
  Loaded,      // every line is in memory
  NewFile,     // no such file: the file starts empty
  Unreadable,  // the file exists but cannot be read: it starts empty and READONLY
  Partial,     // loading stopped early (memory, a read error): READONLY, so the partial copy
               // is never written over the file
};

struct WholeLoad {
  int result = 0;  // the loader's result
  LoadOutcome outcome = LoadOutcome::Loaded;
};

// Loads the whole file named by the FileBlock (which is empty, its current line at
// Top-of-File), keeps the line end it uses, puts the current line back at Top-of-File and
// makes the file READONLY when what is in memory is not the whole file. The loader's text,
// if any, is in the message. A copy of the old text that an interrupted save left is
// posted as an error naming it.
WholeLoad loadwholefile(FileBlock& file, Message& message);

// Start-up: creates the first FileBlock, stores the name, loads the whole file and posts the
// result: "New file" for a file that does not exist (the open-failure text with -NONEW), the
// loader's text otherwise. 0, or 1 when no FileBlock could be made (start-up then ends).
// showloading, when given, runs after the name is stored and before the file is read: the
// start-up screen shows "Loading" and the name there.
int loadstartfile(Editor& editor, FileBlock*& current, const std::string& name,
                  const std::function<void(const std::string&)>& showloading = nullptr);

}  // namespace ostrel
