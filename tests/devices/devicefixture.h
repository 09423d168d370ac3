// An editor with a memory display and a scripted keyboard, display opened.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "devices/display.h"
#include "devices/keyboardport.h"
#include "devices/memorydisplay.h"
#include "devices/pckeys.h"
#include "core/editor.h"

namespace ostrel::testing {

class DeviceTest : public ::testing::Test {
 protected:
  // Only stores the addresses of the fixture's own display and keyboard. The screen is not opened
  // here, so a test can still resize or reconfigure the display before calling open().
  explicit DeviceTest(int rows = 25, int columns = 80) : display(rows, columns) {
    editor.devices.port = &display;
    editor.devices.keyboard = &keyboard;
  }
  void open() { ASSERT_TRUE(initscreen(editor, "9x15")); }
  void type(std::string_view text) {
    for (char c : text) keyboard.push(pc::typed(static_cast<uint8_t>(c)));
  }
  // Needs an open() that succeeded: the pointer is null after a failed initscreen and after
  // closescreen.
  DisplayRecord& buffer() { return *editor.devices.display; }

  Editor editor;
  MemoryDisplay display;
  ScriptedKeyboard keyboard;
};

}  // namespace ostrel::testing
