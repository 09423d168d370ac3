#include "session/session.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <functional>
#include <limits>
#include <string>
#include <utility>

#include "devices/display.h"
#include "devices/displayport.h"
#include "devices/keyboard.h"
#include "devices/messages.h"
#include "core/editor.h"
#include "core/fatal.h"
#include "core/hangup.h"
#include "session/hangupexit.h"
#include "session/logo.h"
#include "session/startupname.h"
#include "session/wiring.h"
#include "files/exchangefile.h"
#include "files/startupload.h"
#include "macro/profile.h"
#include "mainloop/editloop.h"
#include "screen/screenlist.h"
#include "store/fileblock.h"
#include "store/filering.h"
#include "devices/screenbuffer.h"

namespace ostrel {

namespace {

// The program-wide defaults in force while the display opens (the Settings
// initialisers), in console mode until the file name has been accepted. SET MOUSE
// and the encoding fallback are not among them: they are kept as they are.
void setdefaults(Editor& editor) {
  Settings defaults;
  defaults.consolemode = true;
  defaults.mouse = editor.settings.mouse;
  defaults.fallback = editor.settings.fallback;
  editor.settings = std::move(defaults);
}

// Ctrl+C and Ctrl+\ never end the program (in raw mode they arrive as keys).
void ignoreinterrupts() {
  std::signal(SIGINT, SIG_IGN);
  std::signal(SIGQUIT, SIG_IGN);
}

// From here on messages are queued for the editing screen; the option
// parser's messages are the first of them.
void startqueuedmessages(Editor& editor) {
  editor.settings.consolemode = false;
  editor.settings.msgimmediate = false;
  editor.settings.pause = false;
  for (const std::string& text : editor.options.messages) posterror(editor, text);
  editor.options.messages.clear();
}

void showloading(Editor& editor, const std::string& name) {
  DisplayRecord& d = *editor.devices.display;
  const uint8_t attribute = editor.attributes.startup;
  clearbox(d, editor.startuprow, 0, d.lastrow, d.columns - 1, attribute);
  putstring(d, editor.startuprow, 0, "Loading ", attribute);
  putstring(d, editor.startuprow, 8, name, attribute);
  showscreen(editor);
}

// The profile's path below the logo while it runs.
// The exchange file of PUT and GET lives only as long as the session.
void removeexchangefile(Editor& editor) {
  if (!editor.files.exchangefilewritten) return;
  std::remove(std::string(kExchangeName).c_str());
  editor.files.exchangefilewritten = false;
}

int shutdown(Editor& editor) {
  // Console lines still on the screen are read before it goes.
  if (editor.messages.consolelines > 0 && editor.devices.port != nullptr) {
    editor.devices.port->writeconsole(" " + editor.settings.pauseprompt);
    keywait(editor);
  }
  // Gives the screen back; the terminal leaves its cursor at the top left
  // where the screen is not restored for it.
  closescreen(editor);
  saveondeadlysignal(nullptr);
  removeexchangefile(editor);
  // A process hands its parent only the low 8 bits of its code: QQUIT 256 would read as
  // success. Codes beyond what a process can report are reported as the largest one.
  return std::clamp(editor.exitcode, 0, kLargestExitCode);
}

}  // namespace

int runsession(Editor& editor, DisplayPort& display, KeyboardPort& keyboard) {
  setdefaults(editor);
  editor.devices.port = &display;
  editor.devices.keyboard = &keyboard;
  wireeditor(editor);
  if (!initscreen(editor, editor.options.fontname)) {
    editor.devices.port = nullptr;
    editor.devices.keyboard = nullptr;
    // The reason follows on a line of its own: what to mend is not always
    // plain (an unset TERM, a terminal type that cannot place the cursor).
    std::string text = "Unable to open display.\n";
    if (const std::string problem = display.openproblem(); !problem.empty()) text += problem + "\n";
    std::fputs(text.c_str(), stderr);
    return kExitDisplay;
  }
  editor.attributes.setfor(editor.devices.display->colour);
  editor.messages.consolelines = 0;
  editor.messages.consoletaken = false;
  ignoreinterrupts();
  installhangup();
  saveondeadlysignal(&editor);

  editor.startuprow = 0;
  if (editor.options.logo) drawlogo(editor);
  const std::optional<std::string> name = obtainfilename(editor);
  if (!name) return shutdown(editor);

  // The four built-in synonyms are created here by the dispatcher.
  startqueuedmessages(editor);

  FileBlock* current = nullptr;
  std::function<void(const std::string&)> loading;
  if (editor.options.logo) loading = [&editor](const std::string& loaded) { showloading(editor, loaded); };
  if (loadstartfile(editor, current, *name, loading) != 0 || current == nullptr) {
    return shutdown(editor);
  }
  if (firstscreen(editor, *current) != 0) return shutdown(editor);
  runprofile(editor, current);
  // The start-up rows are done with: a question asked from now on (whether
  // a macro found by its name may run) goes to the last row, below the
  // file area, whatever the screen's size.
  editor.startuprow = std::numeric_limits<int>::max();

  // The profile may have quit the only file.
  if (filecount(editor) > 0) editloop(editor, current);
  return shutdown(editor);
}

}  // namespace ostrel
