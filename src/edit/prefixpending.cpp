/*
 * Answers from the file's switch alone; any nonzero value means pending.
 */
#include "edit/prefixpending.h"

#include "store/fileblock.h"

namespace ostrel {

bool prefixcommandpending(const FileBlock& file) { return file.prefixpending != 0; }

}  // namespace ostrel
