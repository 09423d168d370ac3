#include "macro/profile.h"

#include "macro/profilerun.h"

namespace ostrel {

int runprofileforfile(Editor& editor, FileBlock*& current) { return runfileprofile(editor, current); }

}  // namespace ostrel
