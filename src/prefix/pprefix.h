// Running a file's queue of prefix commands, once a turn after the prefix
// fields of every file were read (prefix/prefixqueue.h).
#pragma once

#include "core/boundedtext.h"

namespace ostrel {

struct FileBlock;

// Runs the complete entries of the file's queue in order and saves the
// first incomplete one as the file's pending command; nothing runs when
// blocks overlap. Gives 0, or the first failure's code with its text in the
// message (which the main loop shows). The queue is empty afterwards.
int pprefix(FileBlock& file, Message& message);

}  // namespace ostrel
