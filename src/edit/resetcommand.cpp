/*
 * Clears the current file's saved prefix command; operands and editor go unread.
 */
#include "edit/resetcommand.h"

#include "core/returncodes.h"
#include "prefix/savedpending.h"

namespace ostrel {

int resetcommand(Editor&, std::string_view, int&, FileBlock*& current, Message&) {
  clearpendingprefix(*current);
  return rc::kOk;
}

}  // namespace ostrel
