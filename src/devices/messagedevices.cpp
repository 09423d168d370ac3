#include "devices/messagedevices.h"

#include <cstdio>

#include "devices/displayport.h"
#include "core/editor.h"

namespace ostrel {

void consolewrite(Editor& editor, std::string_view text) {
  if (editor.devices.port != nullptr) {
    editor.devices.port->writeconsole(text);
    return;
  }
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
}

int messagelastrow(const Editor& editor) {
  const DisplayRecord* display = editor.devices.display.get();
  return display != nullptr ? display->lastrow : 24;
}

int messagecolumns(const Editor& editor) {
  const DisplayRecord* display = editor.devices.display.get();
  return display != nullptr ? display->columns : 80;
}

}  // namespace ostrel
