// The margins that typed or formatted text is cut to: the width of a line and
// the blanks in front of it, from the file's ZONE, or from its VERIFY columns
// and the screen's text width while ZONE is at its default. Power typing and
// the text-formatting commands share them, so that a flowed paragraph and a
// power-typed one come out alike.
#pragma once

#include <string>

namespace ostrel {

struct FileBlock;
struct LogicalScreen;

// The width of the text part of the screen's file area (511 without a
// screen).
int textwidth(const LogicalScreen* screen);

// The line width (1 to 511), and the indentation in blanks. The indentation
// and the width together never pass column 511.
int powermargins(const FileBlock& file, const LogicalScreen* screen, std::string& indent);

}  // namespace ostrel
