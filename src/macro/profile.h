// The profile: a macro run without being asked for, at start-up and for each
// file EDIT loads.
#pragma once

namespace ostrel {

struct Editor;
struct FileBlock;

// Start-up: the -PROFILE name (a ";" list is tried piece by piece) or
// "profile.mac", run with the -USER text. Nothing found is no error. The path
// found becomes the profile name that EDIT runs again. A failure's message is
// posted as an error. Gives the macro's return code.
int runprofile(Editor& editor, FileBlock*& current);

// EDIT: the profile name found at start-up (or "profile.mac") on the newly
// loaded current file, without the -USER text.
int runprofileforfile(Editor& editor, FileBlock*& current);

}  // namespace ostrel
