/*
 * Small command handlers that tests put into the dispatcher's table in place of the real ones.
 * They share one signature and answer through the return code, the message and the current file,
 * which is what the dispatcher has to act on.
 */
#include "dispatchfixture.h"

#include "core/counts.h"
#include "core/returncodes.h"
#include "core/words.h"
#include "store/filering.h"
#include "store/linestore.h"

namespace ostrel::testing {

int fakedown(Editor&, std::string_view text, int& position, FileBlock*& current, Message& message) {
  int count = 0;
  // A bad operand ends the command before the current line moves, with getcount's own code.
  if (const int result = getcount(count, text, position, message); result != rc::kOk) return result;
  FileBlock& file = *current;
  for (int i = 0; i < count && file.currentline != file.endoffile; ++i) file.currentline = file.currentline->next;
  return file.currentline == file.endoffile ? rc::kLimit : rc::kOk;
}

int faketop(Editor&, std::string_view, int&, FileBlock*& current, Message&) {
  current->currentline = current->topoffile;
  return rc::kLimit;
}

int fakechange(Editor&, std::string_view, int&, FileBlock*& current, Message& message) {
  FileBlock& file = *current;
  if (file.currentline == file.topoffile || file.currentline == file.endoffile) return rc::kOk;
  std::string text(file.currentline->text());
  // Shows the interval at the moment the command ran: "one" under an interval of 5 becomes
  // "one|5".
  text += "|" + std::to_string(file.autosaveinterval);
  const int result = replaceline(file, text, file.currentline, message);
  file.countchange();
  return result;
}

int fakefail(Editor&, std::string_view text, int& position, FileBlock*&, Message& message) {
  message = "failed on [" + std::string(text) + "] at " + std::to_string(position);
  return rc::kInvalid;
}

int fakelimit(Editor&, std::string_view, int&, FileBlock*&, Message& message) {
  message = "not to be shown";
  return rc::kLimit;
}

int fakeedit(Editor& editor, std::string_view text, int& position, FileBlock*& current, Message&) {
  const std::string name = nextword(text, position);
  if (newfileblock(editor, current) != 0) return rc::kNoFile;
  current->name = name;
  return rc::kOk;
}

}  // namespace ostrel::testing
