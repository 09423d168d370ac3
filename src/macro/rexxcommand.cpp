#include "macro/rexxcommand.h"

#include <algorithm>
#include <array>

#include "command/commandtable.h"
#include "command/dispatcher.h"
#include "command/resolve.h"
#include "core/boundedtext.h"
#include "core/editor.h"
#include "core/keptvalue.h"
#include "core/returncodes.h"
#include "core/words.h"
#include "devices/messages.h"
#include "macro/extractcommand.h"
#include "store/fileblock.h"
#include "store/filering.h"

namespace ostrel {

namespace {

// The commands a macro may not send: they would show answers meant for the
// user at the keyboard (QUERY), drop files unasked (CANCEL), start other
// macros or repeat what the user typed.
constexpr std::array<int16_t, 5> kRefused = {commandcode::kQuery, commandcode::kCancel, commandcode::kMacro,
                                             commandcode::kRepeat, commandcode::kComment};

bool refused(int code) { return std::find(kRefused.begin(), kRefused.end(), code) != kRefused.end(); }

// MSG and EMSG: the text behind the word and one blank, or one blank.
std::string messagetext(std::string_view text, int position) {
  if (static_cast<std::size_t>(position) < text.size() && text[static_cast<std::size_t>(position)] == ' ') {
    ++position;
  }
  std::string rest(text.substr(std::min(static_cast<std::size_t>(position), text.size())));
  return rest.empty() ? std::string(" ") : rest;
}

}  // namespace

int rexxsubcommand(Editor& editor, FileBlock*& current, std::string_view text) {
  if (current == nullptr || filecount(editor) == 0) return rc::kNoFile;
  if (text.size() > kCommandMax) return rc::kUnknown;
  return rexxcommand(editor, current, std::string(text));
}

int rexxcommand(Editor& editor, FileBlock*& current, std::string text) {
  ltrim(text);
  if (!current->casemixed) upcase(text);
  // No unknown word runs a macro while a macro's command runs; the setting
  // comes back however the command ends.
  KeptValue<bool> guard(editor.settings.implicitmacro, false);
  cutampersand(text);

  // The word decides what runs, read as the dispatcher reads it: behind the
  // second "&" it cuts itself, after COMMAND, or after a synonym the
  // replacement's.
  std::string torun = text;
  cutampersand(torun);
  const ResolvedCommand resolved = resolvecommand(editor.command, std::move(torun));
  const std::string& looked = resolved.text;
  const std::string& word = resolved.word;
  const int code = resolved.code;
  int position = resolved.position;
  Message message;
  int result = rc::kOk;
  if (refused(code)) {
    message = "Not allowed in REXX macro: ";
    message += word;
    result = rc::kUnknown;
  } else if (code == commandcode::kExtract) {
    result = extractcommand(editor, looked, position, current, message);
  } else if (code == commandcode::kMsg) {
    postinfo(editor, messagetext(looked, position));
  } else if (code == commandcode::kEmsg) {
    posterror(editor, messagetext(looked, position));
  } else {
    // The dispatcher reads the same word from the same text and runs it.
    result = docommand(editor, current, text, Origin::Rexx);
  }
  if (rc::iserror(result) && !message.empty()) posterror(editor, message);
  return result;
}

}  // namespace ostrel
