// The commands whose whole action the dispatcher's table defines: the
// comment, CMSG, CFIRST, CLAST and the "=" row (its re-execution is the
// dispatcher's).
#pragma once

#include <string_view>

#include "command/boundedtext.h"

namespace ostrel {

struct Editor;
struct FileBlock;

int commentcommand(Editor& editor, std::string_view text, int& position, FileBlock*& current,
                   Message& message);
// Holds the text behind the word for the command line.
int cmsgcommand(Editor& editor, std::string_view text, int& position, FileBlock*& current,
                Message& message);
// The column pointer goes to the left ZONE column.
int cfirstcommand(Editor& editor, std::string_view text, int& position, FileBlock*& current,
                  Message& message);
// The column pointer goes to the right ZONE column.
int clastcommand(Editor& editor, std::string_view text, int& position, FileBlock*& current,
                 Message& message);
int equalcommand(Editor& editor, std::string_view text, int& position, FileBlock*& current,
                 Message& message);

}  // namespace ostrel
