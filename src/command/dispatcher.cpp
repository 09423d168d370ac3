#include "command/dispatcher.h"

#include "core/boundedtext.h"
#include "core/codepages.h"
#include "core/commandnames.h"
#include "command/commandtable.h"
#include "command/history.h"
#include "command/optiontable.h"
#include "core/returncodes.h"
#include "command/resolve.h"
#include "command/set.h"
#include "core/words.h"
#include "files/autosave.h"
#include "screen/cursorclaims.h"
#include "devices/messages.h"
#include "core/editor.h"
#include "core/keptvalue.h"
#include "store/fileblock.h"
#include "store/journal.h"

namespace ostrel {

namespace {

constexpr int16_t kCountLimit = 32765;

// Counts the commands in progress, names the step after the outermost one
// and lets the current file's journal know where the command's changes begin.
class UndoLevel {
 public:
  UndoLevel(Editor& editor, FileBlock& file, const std::string& text) : undo_(editor.undo) {
    if (++undo_.level == 1) undo_.label = text;
    commandbegins(file, undo_.level, text);
  }
  ~UndoLevel() {
    if (--undo_.level == 0) undo_.label.clear();
  }
  UndoLevel(const UndoLevel&) = delete;
  UndoLevel& operator=(const UndoLevel&) = delete;

 private:
  UndoState& undo_;
};

// What one pass through the steps found out, for the command line at the end.
struct Pass {
  int result = rc::kOk;
  bool keep = false;      // "&", "?" or CMSG: the command line keeps its text
  bool equal = false;     // the "=" row ran: the newest history entry runs next
};

// The counters are 16-bit: a file past the limit is brought back into range
// and still counts as changed.
void wrapcounts(FileBlock& file) {
  if (file.changessincesave > kCountLimit) {
    file.changessincesave = 1;
    if (file.changessinceautosave > kCountLimit) file.changessinceautosave = 1;
  }
}

// One command text: "?" retrieval, the "&" and empty forms, the command
// word, the history, the handler (or SET, or the implicit macro), the error
// message, the autosave and the counters.
Pass runonce(Editor& editor, FileBlock*& current, std::string& text, Origin origin) {
  Pass pass;
  if (!current->casemixed) upcase(text);

  if (!text.empty() && text[0] == '?') {
    const std::size_t steps = text.find_first_not_of('?');
    const std::size_t count = steps == std::string::npos ? text.size() : steps;
    for (std::size_t i = 0; i < count; ++i) text = prevcmd(*current);
    pass.keep = true;
    return pass;
  }

  std::string copy = text;
  bool store = origin == Origin::Typed;
  if (copy.empty() || copy == " ") {
    copy.assign(1, '*');
    store = false;
  }
  if (cutampersand(copy)) pass.keep = true;

  ResolvedCommand resolved = resolvecommand(editor.command, std::move(copy));
  copy = std::move(resolved.text);
  int position = resolved.position;
  const std::string& word = resolved.word;
  const bool prefixed = resolved.prefixed;
  const int code = resolved.code;
  if (store) savecmd(*current, text);

  FileBlock* const before = current;
  Message message;
  // The command's origin stays visible to handlers that re-enter the
  // dispatcher (REPEAT); the caller's comes back when the command ends.
  KeptValue<Origin> guard(editor.command.origin, origin);
  if (code != kNoMatch) {
    const HandlerRow* row = handlerrow(handlertable(editor), code);
    if (row == nullptr || row->handler == nullptr) {
      message = unknowncommand(word);
      pass.result = rc::kUnknown;
    } else {
      if (row->wholeline) position = 0;
      pass.result = row->handler(editor, copy, position, current, message);
    }
    if (code == commandcode::kEdit && origin == Origin::Typed && current != nullptr && current != before) {
      savecmd(*current, text);
    }
    pass.keep = pass.keep || code == commandcode::kCmsg;
    pass.equal = code == commandcode::kEqual;
  } else {
    const int option = lookupword(optionentries(), word);
    position = 0;
    if (option >= 1 && option <= 100) {
      pass.result = setcommand(editor, copy, position, current, message);
    } else if (!editor.settings.implicitmacro || prefixed) {
      message = unknowncommand(word);
      pass.result = rc::kUnknown;
    } else {
      // The implicit macro: the whole text runs as MACRO's operands.
      const HandlerRow* macro = handlerrow(handlertable(editor), commandcode::kMacro);
      pass.result = macro != nullptr && macro->handler != nullptr
                        ? macro->handler(editor, copy, position, current, message)
                        : rc::kUnknown;
      if (pass.result == rc::kUnknown) message = unknowncommand(word);
    }
  }

  if (rc::iserror(pass.result) && !message.empty()) {
    // A message that quotes a file's bytes (a target not found) shows them as the file's
    // code page has them.
    if (current != nullptr && !isutf8(current->encoding) && current->codepage != CodePage::Cp437) {
      posterror(editor, shownincodepage(message.str(), current->codepage));
    } else {
      posterror(editor, message);
    }
  }

  if (code != kNoMatch && current != nullptr && current == before) {
    FileBlock& file = *current;
    if (file.changessinceautosave >= file.autosaveinterval) autosave(file);
    wrapcounts(file);
  }
  return pass;
}

// After each command: the screen showing the current file takes over its
// current line, and the cursor position is settled across the files of
// every screen.
void settlescreens(Editor& editor, FileBlock* current) {
  if (current != nullptr && current->screenchain != nullptr) {
    current->screenchain->view.currentline = current->currentline;
  }
  syncursor(editor);
}

}  // namespace

int docommand(Editor& editor, FileBlock*& current, std::string& text, Origin origin) {
  if (text.size() > kCommandMax) text.resize(kCommandMax);
  if (current == nullptr) return rc::kNoFile;
  UndoLevel level(editor, *current, text);

  Pass pass = runonce(editor, current, text, origin);
  settlescreens(editor, current);

  // "=": the newest history entry runs as from a macro. When the user typed
  // the "=", it was stored first and is stepped over. A "=" reached this way
  // runs nothing further, so "=" can never repeat itself.
  if (pass.equal && current != nullptr) {
    if (origin == Origin::Typed) dropcmd(*current);
    std::string again = lastcmd(*current);
    Pass rerun = runonce(editor, current, again, Origin::Equal);
    settlescreens(editor, current);
    rerun.keep = rerun.keep && !rerun.equal;
    pass = rerun;
    text = again;
  }

  if (!editor.command.cmsgtext.empty()) {
    text = editor.command.cmsgtext;
  } else if (!pass.keep && !rc::iserror(pass.result)) {
    text.clear();
  }
  return pass.result;
}

}  // namespace ostrel
