// The start-up logo, and the profile's name shown under it while it runs.
#pragma once

#include <string_view>

namespace ostrel {

struct Editor;

// Clears the screen and draws the logo box, the product name and the
// version; the start-up row becomes the row below it. Shows the screen.
void drawlogo(Editor& editor);

// "Executing profile " and the path on the start-up row, shown at once.
void showprofile(Editor& editor, std::string_view path);

}  // namespace ostrel
