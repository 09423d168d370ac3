/*
 * Passes the message layer's output and its key wait to the Editor's ports, looking them up afresh
 * on each call and keeping no state of its own.
 */
#include "screen/messagedevices.h"

#include <cstdio>

#include "devices/displayport.h"
#include "devices/keyboardport.h"
#include "session/editor.h"

namespace ostrel {

namespace {

constexpr int kIdlePollMs = 31;

}  // namespace

void messagealarm(Editor& editor) {
  if (!editor.settings.sound) return;
  consolewrite(editor, "\a");
}

void messagekeywait(Editor& editor) {
  KeyboardPort* keyboard = editor.devices.keyboard;
  // Without a keyboard the loop below could never see a key, so the wait ends at once.
  if (keyboard == nullptr) return;
  while (!keyboard->poll(kIdlePollMs)) {
  }
}

void messageshow(Editor& editor) {
  DisplayRecord* display = editor.devices.display.get();
  if (editor.devices.port == nullptr || display == nullptr) return;
  editor.devices.port->show(display->cells, display->rows(), display->columns);
}

void consolewrite(Editor& editor, std::string_view text) {
  if (editor.devices.port != nullptr) {
    editor.devices.port->writeconsole(text);
    return;
  }
  // The view need not end in a null, so its size is passed.
  std::fwrite(text.data(), 1, text.size(), stdout);
  // A lone "\a" has no newline and could otherwise sit in the buffer.
  std::fflush(stdout);
}

int messagelastrow(const Editor& editor) {
  const DisplayRecord* display = editor.devices.display.get();
  // Rows count from 0: 24 is the last of 25.
  return display != nullptr ? display->lastrow : 24;
}

int messagecolumns(const Editor& editor) {
  const DisplayRecord* display = editor.devices.display.get();
  return display != nullptr ? display->columns : 80;
}

}  // namespace ostrel
