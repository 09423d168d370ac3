// Program-wide state of this subsystem, held by the Editor: the physical screen's division into logical screens.
#pragma once

namespace ostrel {

struct ScreenState {};

}  // namespace ostrel
