/*
 * Carries line-mode text and the screen size for the message layer, choosing on each call between
 * the open display and a fallback of standard streams or fixed sizes.
 */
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

std::optional<std::string> consoleread(Editor& editor, std::size_t limit) {
  if (editor.devices.port != nullptr) return editor.devices.port->readconsole(limit);
  std::string line;
  int c = 0;
  while ((c = std::fgetc(stdin)) != EOF && c != '\n') {
    // Characters past the limit are read and dropped, so the rest of a long line does not come
    // back as the next one.
    if (line.size() < limit) line.push_back(static_cast<char>(c));
  }
  // A last line without a line end is still returned, and an empty line is a string, not the end
  // of input.
  if (c == EOF && line.empty()) return std::nullopt;
  return line;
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
