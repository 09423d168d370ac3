/*
 * Answers QUERY by finding the option's row in the option table and running its query function.
 * Most of the functions below are those handlers: they read a setting from the current file or the
 * editor and post one line of text, while the function key list and the ring go through the
 * screen's list and ring routines. They change no settings. The answer is posted directly, and the
 * message parameter is filled only when a handler returns an error code, which the dispatcher then
 * posts. The EXTRACT reader for REWRITE also lives here, beside its QUERY twin.
 */
#include "command/query.h"

#include <cstdio>
#include <string>

#include "core/abbrev.h"
#include "core/counts.h"
#include "command/optiontable.h"
#include "core/returncodes.h"
#include "command/setoperands.h"
#include "core/variablestore.h"
#include "core/words.h"
#include "screen/functionkeys.h"
#include "screen/listdisplay.h"
#include "devices/messages.h"
#include "screen/ringtexts.h"
#include "core/editor.h"
#include "store/fileblock.h"

namespace ostrel {

namespace {

// Keys are numbered from 1 but definitions are stored from slot 0, so key 40 is read from slot 39.
constexpr int kKeyMax = 40;

std::string onoff(const char* name, bool on) { return std::string(name) + (on ? " On" : " Off"); }

// The number is padded to two digits, so key 5 gives "F05 " before its definition and a list lines
// up. The buffer fits keys up to kKeyMax with room to spare.
std::string keytext(int key, const std::string& definition) {
  char number[8];
  std::snprintf(number, sizeof number, "F%02d ", key);
  return number + definition;
}

// "Half" when the second word of the definition abbreviates HALF.
std::string pagekind(const FileBlock& file, int slot) {
  // The first word is read only to move the position past it. The second is upcased before the
  // comparison, so "h" is enough for "Half"; a word that does not match gives "Page".
  const std::string definition = getdef(file, slot);
  int position = 0;
  nextword(definition, position);
  return abbrev(upcased(nextword(definition, position)), "HALF", 1) ? "Half" : "Page";
}

}  // namespace

int querycommand(Editor& editor, std::string_view text, int& position, FileBlock*& current,
                 Message& message) {
  // The position found here in the original text is used below in the upcased copy, which relies
  // on upcasing leaving each character at its index.
  skipblanks(text, position);
  const std::string upper = upcased(text);
  const int code = lookupword(optionentries(), cmdword(upper, position));
  // A word that matched nothing must not reach optionrow as if it were a code. An option that
  // exists but has no query function, such as CURLINE, ends in the same message as an unknown one.
  const OptionRow* row = code == kNoMatch ? nullptr : optionrow(code);
  if (row == nullptr || row->query == nullptr) {
    message = "Unknown Query command";
    return rc::kInvalid;
  }
  // The handler gets the upcased text, with the position already behind the option name.
  return row->query(editor, upper, position, current, message);
}

// Two independent flags make up the answer: casemixed off with caseignore on reads "CASE UPPER
// IGNORE".
int showcase(Editor& editor, std::string_view, int&, FileBlock*& current, Message&) {
  std::string answer = current->casemixed ? "Case Mixed " : "CASE UPPER ";
  answer += current->caseignore ? "IGNORE" : "Respect";
  postinfo(editor, answer);
  return rc::kOk;
}

int showtrunc(Editor& editor, std::string_view, int&, FileBlock*& current, Message&) {
  postinfo(editor, "Trunc=" + std::to_string(current->trunc));
  return rc::kOk;
}

int showzone(Editor& editor, std::string_view, int&, FileBlock*& current, Message&) {
  postinfo(editor, "Zone: " + std::to_string(current->zoneleft) + " " + std::to_string(current->zoneright));
  return rc::kOk;
}

int showverify(Editor& editor, std::string_view, int&, FileBlock*& current, Message&) {
  postinfo(editor, "Verify off " + std::to_string(current->verifystart) + " " +
                       std::to_string(current->verifyend));
  return rc::kOk;
}

int showvershift(Editor& editor, std::string_view, int&, FileBlock*& current, Message&) {
  postinfo(editor, "Vershift=" + std::to_string(current->vershift));
  return rc::kOk;
}

int showimage(Editor& editor, std::string_view, int&, FileBlock*& current, Message&) {
  postinfo(editor, onoff("Image", current->image));
  return rc::kOk;
}

int showrewrite(Editor& editor, std::string_view, int&, FileBlock*& current, Message&) {
  postinfo(editor, onoff("Rewrite", current->rewrite));
  return rc::kOk;
}

// Stores the count first and the value second, and stops at the first code other than 0, which
// becomes the code EXTRACT ends with.
int extractrewrite(Editor&, FileBlock& file, std::string_view, int&, VariableStore& variables) {
  if (const int code = variables.store("REWRITE.0", "1"); code != 0) return code;
  return variables.store("REWRITE.1", file.rewrite ? "ON" : "OFF");
}

int showhex(Editor& editor, std::string_view, int&, FileBlock*& current, Message&) {
  postinfo(editor, onoff("Hex", current->hex));
  return rc::kOk;
}

int showwrap(Editor& editor, std::string_view, int&, FileBlock*& current, Message&) {
  postinfo(editor, onoff("Wrap", current->wrap));
  return rc::kOk;
}

int showstream(Editor& editor, std::string_view, int&, FileBlock*& current, Message&) {
  postinfo(editor, onoff("Stream", current->stream));
  return rc::kOk;
}

int showtabs(Editor& editor, std::string_view, int&, FileBlock*& current, Message&) {
  if (current->tabcount <= 0) {
    // Posted here and not through message, because the dispatcher posts a message only together
    // with an error code, and this answer returns kOk.
    posterror(editor, "No tabs set.");
    return rc::kOk;
  }
  std::string answer = "Tabs:";
  for (int i = 0; i < current->tabcount; ++i) {
    answer += ' ';
    answer += std::to_string(current->tabstops[static_cast<std::size_t>(i)]);
  }
  postinfo(editor, answer);
  return rc::kOk;
}

int showlinend(Editor& editor, std::string_view, int&, FileBlock*&, Message&) {
  const Settings& settings = editor.settings;
  std::string answer = settings.linend ? "Linend on " : "Linend off ";
  // While LINEND is off, the remembered character is shown in place of the active one.
  answer += settings.linend ? settings.linendchar : settings.linendremembered;
  postinfo(editor, answer);
  return rc::kOk;
}

// Without an operand, or with "*", lists the keys; with a number, shows that single key.
int showpf(Editor& editor, std::string_view text, int& position, FileBlock*& current, Message& message) {
  if (onlyblanksleft(text, position) || atstar(text, position)) {
    listbegin(editor);
    for (int key = 1; key <= kKeyMax; ++key) {
      const std::string definition = getdef(*current, key - 1);
      // Keys defined as "*" are left out of the list, though asking for one by its number still
      // shows it.
      if (definition != "*") listline(editor, keytext(key, definition));
    }
    listend(editor);
    return rc::kOk;
  }
  int key = 0;
  // A failed read and a number out of range, such as 0 or 41, get the same answer, which replaces
  // any text getcount left in message. The check also keeps key - 1 within slots 0 to 39.
  if (getcount(key, text, position, message) != rc::kOk || key < 1 || key > kKeyMax) {
    message = "Function key number must be between 1 and 40";
    return rc::kInvalid;
  }
  postinfo(editor, keytext(key, getdef(*current, key - 1)));
  return rc::kOk;
}

int showpgup(Editor& editor, std::string_view, int&, FileBlock*& current, Message&) {
  postinfo(editor, "PgUp = " + pagekind(*current, kPgUpSlot));
  return rc::kOk;
}

int showpgdn(Editor& editor, std::string_view, int&, FileBlock*& current, Message&) {
  postinfo(editor, "PgDn = " + pagekind(*current, kPgDnSlot));
  return rc::kOk;
}

int shownbfile(Editor& editor, std::string_view, int&, FileBlock*&, Message&) {
  postinfo(editor, filecounttext(editor));
  return rc::kOk;
}

int showring(Editor& editor, std::string_view, int&, FileBlock*& current, Message&) {
  queryring(editor, *current);
  return rc::kOk;
}

int showfree(Editor& editor, std::string_view, int&, FileBlock*&, Message&) {
  postinfo(editor, "I dunno.");
  return rc::kOk;
}

int showversion(Editor& editor, std::string_view, int&, FileBlock*&, Message&) {
  postinfo(editor, kVersionText);
  return rc::kOk;
}

}  // namespace ostrel
