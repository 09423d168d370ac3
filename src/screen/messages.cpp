#include "screen/messages.h"

#include <vector>

#include "core/editor.h"
#include "devices/keyboard.h"
#include "devices/messagedevices.h"
#include "devices/messages.h"
#include "devices/screenbuffer.h"
#include "screen/logicalscreen.h"

namespace ostrel {

namespace {

// Moves the row up past every logical screen's command row. The screens are
// passed over again until none is on the row, so no command row is covered
// whatever the list order.
int pastcommandrows(const Editor& editor, int row) {
  bool moved = true;
  while (moved) {
    moved = false;
    for (const auto& screen : editor.screens) {
      if (screen && screen->commandrow == row) {
        --row;
        moved = true;
      }
    }
  }
  return row;
}

}  // namespace

void showmessages(Editor& editor, int& toprow, int& bottomrow) {
  std::vector<PostedMessage>& queue = editor.messages.queue;
  if (queue.empty()) {
    toprow = -1;
    bottomrow = 0;
    return;
  }
  DisplayRecord* display = editor.devices.display.get();
  const int lowest = editor.messages.lowestmessagerow;
  int row = messagelastrow(editor);
  toprow = bottomrow = row;
  while (row >= lowest && !queue.empty()) {
    row = pastcommandrows(editor, row);
    if (row < lowest) break;
    const PostedMessage& message = queue.back();
    if (display != nullptr) {
      fillcells(*display, row, 0, ' ', editor.attributes.message, display->columns);
      putshowntext(*display, row, 0, message.text,
                   message.error ? editor.attributes.error : editor.attributes.message, editor.devices.utf8locale);
    }
    toprow = row;
    if (message.error) beep(editor);
    queue.pop_back();
    --row;
  }
}

}  // namespace ostrel
