#include "screen/layout.h"

#include "screen/logicalscreen.h"

namespace ostrel {

void setlayout(LogicalScreen& screen) { screen.fullredraw = true; }

}  // namespace ostrel
