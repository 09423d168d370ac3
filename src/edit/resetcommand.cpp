#include "edit/resetcommand.h"

#include "core/returncodes.h"
#include "edit/pendingprefix.h"

namespace ostrel {

int resetcommand(Editor&, std::string_view, int&, FileBlock*& current, Message&) {
  forgetpendingprefix(*current);
  return rc::kOk;
}

}  // namespace ostrel
