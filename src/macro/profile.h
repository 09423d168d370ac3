// Running the profile macro on a file that EDIT has just loaded.
#pragma once

namespace ostrel {

struct Editor;
struct FileBlock;

// Runs the profile (the global profile name, or "profile.mac" when it is empty) as a macro on
// the current file, without the -USER text. Gives the macro's return code; the macro may
// change or empty the current file.
int runprofileforfile(Editor& editor, FileBlock*& current);

}  // namespace ostrel
