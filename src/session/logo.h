// The start-up logo.
#pragma once

namespace ostrel {

struct Editor;

// Clears the screen and draws the logo box, the product name and the
// version; the start-up row becomes the row below it. Shows the screen.
void drawlogo(Editor& editor);

}  // namespace ostrel
