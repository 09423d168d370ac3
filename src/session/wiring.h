// Connects the floors of one editor. A lower floor that must call up (the
// keyboard's wait drawing labels or dividing the screen again, the
// dispatcher running a macro, EDIT running the profile, the wait noticing a
// hang-up, the trust question asked on the screen) does it through a seam of
// the Editor; for the program every seam is filled here, once, at start-up.
// Tests fill the seams they need themselves, with the layer's own install
// routine or with a double.
#pragma once

namespace ostrel {

struct Editor;

void wireeditor(Editor& editor);

}  // namespace ostrel
