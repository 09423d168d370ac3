// Program-wide state of this subsystem, held by the Editor: the screen buffer, the display and keyboard ports, the key tables.
#pragma once

namespace ostrel {

struct DeviceState {};

}  // namespace ostrel
