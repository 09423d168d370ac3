#include "edit/hostcommand.h"

#include <cerrno>
#include <cstring>
#include <string>

#include "core/editor.h"
#include "core/words.h"
#include "devices/keyboard.h"
#include "devices/messagedevices.h"
#include "devices/messages.h"
#include "devices/screenbuffer.h"
#include "devices/shellport.h"

namespace ostrel {

namespace {

constexpr int kSignalledBase = 128;

struct FailureText {
  int error;
  std::string_view text;  // the command follows it
};

// The texts for the errors a shell that cannot be started reports.
constexpr FailureText kFailureTexts[] = {
    {ENOENT, "Command interpreter not found for "},
    {E2BIG, "Argument list too long: "},
    {ENOEXEC, "Exec format error for "},
    {ENOMEM, "Not enough memory to execute "},
    {EINVAL, "Invalid argument in "},
};

int outcomecode(const ShellOutcome& outcome) {
  switch (outcome.kind) {
    case ShellOutcome::Kind::Exited:
      return outcome.value;
    case ShellOutcome::Kind::Signalled:
      return kSignalledBase + outcome.value;
    case ShellOutcome::Kind::NotStarted:
      break;
  }
  return outcome.value;
}

}  // namespace

std::string hostfailuretext(int error, std::string_view command) {
  std::string text;
  for (const FailureText& row : kFailureTexts) {
    if (row.error != error) continue;
    text.assign(row.text);
    text += command;
    text += '\n';
    return text;
  }
  // Any other reason in the system's own words.
  text = "Unable to run ";
  text += command;
  text += ": ";
  text += std::strerror(error);
  text += '\n';
  return text;
}

int hostcommand(Editor& editor, std::string_view text, int& position, FileBlock*&, Message&) {
  clampposition(text, position);
  skipblanks(text, position);
  bool pause = true;
  if (static_cast<std::size_t>(position) < text.size() && text[position] == ',') {
    pause = false;
    ++position;
    skipblanks(text, position);
  }
  const std::string command(text.substr(static_cast<std::size_t>(position)));
  position = static_cast<int>(text.size());

  // The screen goes to line output, unless a macro's console lines hold it
  // already: then it stays theirs until the macro ends.
  const bool console = editor.messages.consoletaken;
  takeconsole(editor);
  if (!command.empty()) consolewrite(editor, command + "\n");

  ShellPort* shell = editor.devices.shell;
  ShellOutcome outcome{ShellOutcome::Kind::NotStarted, ENOENT};
  if (shell != nullptr) outcome = shell->run(command);
  if (outcome.kind == ShellOutcome::Kind::NotStarted) {
    const std::string failure = hostfailuretext(outcome.value, command.empty() && shell != nullptr
                                                                   ? std::string(shell->shellname())
                                                                   : command);
    if (shell != nullptr) {
      shell->writeerror(failure);
    } else {
      consolewrite(editor, failure);
    }
  }

  if (pause) {
    consolewrite(editor, "\n" + editor.settings.pauseprompt + "\n");
    keywait(editor);
    editor.messages.consolelines = 0;
  }
  if (!console) {
    // The next turn draws every screen again on a clear buffer.
    if (DisplayRecord* display = editor.devices.display.get()) clearscreen(*display, editor.attributes.message);
    resetconsole(editor);
  }
  return outcomecode(outcome);
}

}  // namespace ostrel
