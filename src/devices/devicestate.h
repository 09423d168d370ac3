// Program-wide state of the devices, held by the Editor: the screen buffer,
// the display and keyboard ports, the key tables.
#pragma once

#include <memory>

#include "devices/screenbuffer.h"

namespace ostrel {

class DisplayPort;
class KeyboardPort;

struct DeviceState {
  DisplayPort* port = nullptr;              // not owned: the session or the test owns it
  std::unique_ptr<DisplayRecord> display;   // none until initscreen
  KeyboardPort* keyboard = nullptr;         // not owned
};

}  // namespace ostrel
