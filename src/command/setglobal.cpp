// SET for program-wide behaviour: LINEND, MSGMODE, PAUSE, SOUND, ENTER and
// SYNONYM.
#include "core/counts.h"
#include "core/returncodes.h"
#include "command/set.h"
#include "command/setoperands.h"
#include "command/synonyms.h"
#include "core/editor.h"

namespace ostrel {

namespace {

constexpr CommandEntry kTimingWords[] = {{"IMMEDIATE", 1, 1}, {"DELAY", 1, 0}};
constexpr CommandEntry kSoundWords[] = {{"ON", 2, 1}, {"OFF", 2, 0}};
// These codes are cast straight to EnterMode in setenter, so they must keep matching the
// enumerators' values.
constexpr CommandEntry kEnterWords[] = {{"BEFORE", 6, 0}, {"AFTER", 5, 1}, {"IGNORE", 6, 2}, {"ONLY", 4, 3}};
constexpr int kEnterOnly = 3;
constexpr std::size_t kSynonymNameMax = 9;

}  // namespace

int setlinend(Editor& editor, std::string_view text, int& position, FileBlock*&, Message& message) {
  Settings& settings = editor.settings;
  const std::string word = upcased(nextword(text, position));
  if (word == "OFF") {
    // Only the step from on to off saves the character, ready for a later ON without an operand.
    // After "ON ;" and OFF, a plain ON brings ";" back.
    if (settings.linend) {
      settings.linendremembered = settings.linendchar;
      settings.linend = false;
    }
    return rc::kOk;
  }
  if (word != "ON") {
    message = "LINEND must be set ON or OFF";
    return rc::kInvalid;
  }
  const std::string character = nextword(text, position);
  if (character.size() >= 2) {
    message = "LINEND must be a single character";
    return rc::kInvalid;
  }
  // A character given now replaces the remembered one, so the line below serves both forms of ON.
  if (!character.empty()) settings.linendremembered = character[0];
  settings.linendchar = settings.linendremembered;
  settings.linend = true;
  return rc::kOk;
}

int setmsgmode(Editor& editor, std::string_view text, int& position, FileBlock*&, Message& message) {
  const int on = nextkeyword(kOnOffWords, text, position);
  if (on == kNoMatch) {
    message = "MSGMode must be ON or OFF";
    return rc::kInvalid;
  }
  // Without a second word the timing stays as it is. Both fields are written only after both words
  // are accepted, so a bad timing word does not change the mode either.
  int immediate = editor.settings.msgimmediate ? 1 : 0;
  if (!onlyblanksleft(text, position)) {
    immediate = nextkeyword(kTimingWords, text, position);
    if (immediate == kNoMatch) {
      message = "Unrecognized operand";
      return rc::kInvalid;
    }
  }
  editor.settings.msgmode = on == 1;
  editor.settings.msgimmediate = immediate == 1;
  return rc::kOk;
}

int setpause(Editor& editor, std::string_view text, int& position, FileBlock*&, Message& message) {
  const int on = nextkeyword(kOnOffWords, text, position);
  if (on == kNoMatch) {
    message = "Pause setting must be ON or OFF";
    return rc::kInvalid;
  }
  // Only the step from off to on restarts the count of console lines; repeating ON leaves a count
  // in progress.
  if (on == 1 && !editor.settings.pause) editor.messages.consolelines = 0;
  editor.settings.pause = on == 1;
  return rc::kOk;
}

int setsound(Editor& editor, std::string_view text, int& position, FileBlock*&, Message& message) {
  const int on = nextkeyword(kSoundWords, text, position);
  if (on == kNoMatch) {
    message = "Sound setting must be ON or OFF";
    return rc::kInvalid;
  }
  editor.settings.sound = on == 1;
  return rc::kOk;
}

int setenter(Editor& editor, std::string_view text, int& position, FileBlock*&, Message& message) {
  Settings& settings = editor.settings;
  // BEFORE is the mode when no mode word is given, and it stays set when ONLY is refused below.
  settings.enter = EnterMode::Before;
  const int start = position;
  const int mode = lookupword(kEnterWords, upcased(nextword(text, position)));
  if (mode == kEnterOnly) {
    message = "ENTER ONLY not implemented";
    return rc::kInvalid;
  }
  if (mode == kNoMatch) {
    // The word was no mode, so it already belongs to the command and is given back. "AFTER DOWN 1"
    // stores AFTER with "DOWN 1", while "DOWN 1" stores BEFORE with the same command.
    position = start;
  } else {
    settings.enter = static_cast<EnterMode>(mode);
  }
  skipblanks(text, position);
  settings.entercommand.assign(text.substr(static_cast<std::size_t>(position)));
  // The rest of the line is the command, blanks included, so position moves to the end to show
  // that it is all used. An empty rest clears the stored command.
  position = static_cast<int>(text.size());
  return rc::kOk;
}

// Operands are the new name, an optional minimum length and the text it stands for.
int setsynonym(Editor& editor, std::string_view text, int& position, FileBlock*&, Message& message) {
  std::string name = nextword(text, position);
  if (name.empty()) {
    message = "New name not supplied";
    return rc::kInvalid;
  }
  if (name.size() > kSynonymNameMax) {
    message = "New name is too long";
    return rc::kInvalid;
  }
  int minimum = static_cast<int>(name.size());
  const int countstart = position;
  if (onlyblanksleft(text, position)) {
    message = "Old name not supplied";
    return rc::kInvalid;
  }
  // A missing count is no error, so its message is thrown away. "DN DOWN 5" has no count: the
  // minimum becomes the full length of 2 and reading resumes at DOWN. "DN 1 DOWN 5" sets a minimum
  // of 1.
  Message ignored;
  if (getcount(minimum, text, position, ignored) != rc::kOk) {
    minimum = static_cast<int>(name.size());
    position = countstart;
  }
  // Checked a second time because a count may have been the last thing on the line.
  if (onlyblanksleft(text, position)) {
    message = "Old name not supplied";
    return rc::kInvalid;
  }
  // resolvecommand looks synonyms up by an upper-cased word, so the name is passed on in upper
  // case. The replacement text is passed as it stands.
  upcase(name);
  return addsynonym(editor.command, name, minimum, text.substr(static_cast<std::size_t>(position)),
                    message);
}

}  // namespace ostrel
