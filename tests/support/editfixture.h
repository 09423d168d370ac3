// A small fixture for the editing commands: one file in memory, a display in
// memory that counts the alarm, messages queued as under the editing screen.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "core/boundedtext.h"
#include "core/words.h"
#include "devices/memorydisplay.h"
#include "core/editor.h"
#include "store/fileblock.h"
#include "store/linestore.h"
#include "testfiles.h"
#include "store/linenumbers.h"

namespace ostrel::testing {

using Handler = int (*)(Editor&, std::string_view, int&, FileBlock*&, Message&);

class EditFixture : public ::testing::Test {
 protected:
  EditFixture() {
    editor.settings.consolemode = false;
    editor.devices.port = &port;
  }

  // The file holds the lines; line n (0 Top-of-File) is current.
  FileBlock& make(const std::vector<std::string>& lines, int currentline = 0) {
    file = &addfile(editor, current, lines);
    file->currentline = lineat(*file, currentline);
    return *file;
  }

  struct Outcome {
    int rc;
    int line;              // the current line's number afterwards
    std::string message;   // the handler's message buffer
  };

  // Runs the handler as the dispatcher does: the position behind the command
  // word, or 0 for the bare target forms (wholeline).
  Outcome run(Handler handler, std::string_view text, bool wholeline = false) {
    int position = 0;
    if (!wholeline) cmdword(text, position);
    Message message;
    const int code = handler(editor, text, position, current, message);
    return {code, current != nullptr ? linenumber(*current, current->currentline) : -1, message.str()};
  }

  // The queued messages, "E:" or "I:" in front, and the queue emptied.
  std::vector<std::string> takemessages() {
    std::vector<std::string> texts;
    for (const PostedMessage& m : editor.messages.queue) texts.push_back((m.error ? "E:" : "I:") + m.text);
    editor.messages.queue.clear();
    return texts;
  }

  Editor editor;
  MemoryDisplay port;
  FileBlock* current = nullptr;
  FileBlock* file = nullptr;
};

using Messages = std::vector<std::string>;

}  // namespace ostrel::testing
