// An editor with one file and the dispatcher's handler table, in which a test
// may stand in handlers for commands of other subsystems.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "command/commandtable.h"
#include "command/dispatcher.h"
#include "core/editor.h"
#include "testfiles.h"
#include "store/linerecord.h"
#include "store/linenumbers.h"

namespace ostrel::testing {

class DispatchTest : public ::testing::Test {
 protected:
  DispatchTest() : handlers(kHandlerTable) {
    // Messages queue as on the editing screen, also while macros run.
    editor.settings.consolemode = false;
    editor.settings.msgimmediate = false;
    editor.command.handlers = handlers;
    addfile(editor, current, {"one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten"});
  }

  // Puts a handler on the row of a code.
  void standin(int code, CommandFn* handler) {
    for (HandlerRow& row : handlers) {
      if (row.code == code) row.handler = handler;
    }
  }

  // Runs one command line; the line left for the command line is in `line`.
  int run(const std::string& text, Origin origin = Origin::Typed) {
    line = text;
    return docommand(editor, current, line, origin);
  }

  // Every queued message, "E:" for errors and "I:" for information, oldest first.
  std::vector<std::string> messages() const {
    std::vector<std::string> texts;
    for (const PostedMessage& message : editor.messages.queue) {
      texts.push_back((message.error ? "E:" : "I:") + message.text);
    }
    return texts;
  }
  std::string lastmessage() const { return messages().empty() ? std::string() : messages().back(); }
  void clearmessages() { editor.messages.queue.clear(); }

  FileBlock& file() { return *current; }
  int currentnumber() const { return linenumber(*current, current->currentline); }

  Editor editor;
  FileBlock* current = nullptr;
  std::array<HandlerRow, kHandlerRows> handlers;
  std::string line;
};

// Stand-ins for commands of other subsystems, acting on the file as the real
// ones would, so the dispatcher's own steps can be seen.

// DOWN n: moves down n lines, 1 at End-of-File.
int fakedown(Editor& editor, std::string_view text, int& position, FileBlock*& current, Message& message);
// TOP: Top-of-File, always 1.
int faketop(Editor& editor, std::string_view text, int& position, FileBlock*& current, Message& message);
// CHANGE: appends "|" and the AUTOSAVE interval in force to the current line
// and counts one change.
int fakechange(Editor& editor, std::string_view text, int& position, FileBlock*& current, Message& message);
// Fails with 5 and a message naming the text and the position it was given.
int fakefail(Editor& editor, std::string_view text, int& position, FileBlock*& current, Message& message);
// Returns 1 with a message that must not be shown.
int fakelimit(Editor& editor, std::string_view text, int& position, FileBlock*& current, Message& message);
// EDIT name: a new empty file named by the operand becomes current.
int fakeedit(Editor& editor, std::string_view text, int& position, FileBlock*& current, Message& message);

}  // namespace ostrel::testing
