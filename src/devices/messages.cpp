#include "devices/messages.h"

#include <algorithm>
#include <new>
#include <string>

#include "devices/display.h"
#include "devices/keyboard.h"
#include "devices/messagedevices.h"
#include "core/editor.h"
#include "devices/screenbuffer.h"

namespace ostrel {

namespace {

// A queued piece holds at most this many characters.
constexpr std::size_t kPieceMax = 127;

// The attribute of the cell that stands for the user's screen at start-up: a
// blank in default colours.
constexpr uint8_t kUserCellAttribute = 7;

void printconsole(Editor& editor, std::string_view text, bool error) {
  takeconsole(editor);
  std::string line(text);
  line.push_back('\n');
  consolewrite(editor, line);
  if (error) beep(editor);
  consoleline(editor);
}

// Memory ran out for the queue: the message goes out as a console line with a
// forced pause, so it is read before the screen comes back.
void printwithpause(Editor& editor, std::string_view text, bool error) {
  Settings& settings = editor.settings;
  const bool pause = settings.pause;
  const bool consolemode = settings.consolemode;
  settings.pause = true;
  settings.consolemode = true;
  takeconsole(editor);
  std::string line(text);
  line.push_back('\n');
  consolewrite(editor, line);
  if (error) beep(editor);
  editor.messages.consolelines = 100;
  consoleline(editor);
  settings.pause = pause;
  settings.consolemode = consolemode;
  if (DisplayRecord* display = editor.devices.display.get()) {
    clearscreen(*display, editor.attributes.message);
  }
  resetconsole(editor);
}

void queuemessage(Editor& editor, std::string_view text, bool error) {
  std::vector<PostedMessage>& queue = editor.messages.queue;
  const std::size_t width = std::min<std::size_t>(
      kPieceMax, static_cast<std::size_t>(std::max(messagecolumns(editor), 1)));
  const std::size_t before = queue.size();
  try {
    std::string_view rest = text;
    bool continues = false;
    while (rest.size() > width) {
      queue.push_back({error, std::string(rest.substr(0, width)), continues});
      rest.remove_prefix(width);
      continues = true;
    }
    queue.push_back({error, std::string(rest), continues});
  } catch (const std::bad_alloc&) {
    // The pieces already queued go again with the whole text.
    queue.resize(before);
    printwithpause(editor, text, error);
  }
}

// Some designed texts end in a line end (the read-error text does); on a message row it
// would be drawn as a glyph, so a message ends at its last character.
std::string_view withoutlineend(std::string_view text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);
  return text;
}

void post(Editor& editor, std::string_view text, bool error) {
  if (!editor.settings.msgmode) return;
  text = withoutlineend(text);
  if (editor.messages.onpost) editor.messages.onpost(error, text);
  if (editor.settings.consolemode) {
    printconsole(editor, text, error);
    return;
  }
  queuemessage(editor, text, error);
}

}  // namespace

void posterror(Editor& editor, std::string_view text) { post(editor, text, true); }

void postinfo(Editor& editor, std::string_view text) { post(editor, text, false); }

void progresstext(Editor& editor, std::string_view text) {
  text = withoutlineend(text);
  if (editor.settings.consolemode) {
    printconsole(editor, text, false);
    return;
  }
  DisplayRecord* display = editor.devices.display.get();
  if (display == nullptr) return;
  fillcells(*display, display->lastrow, 0, ' ', editor.attributes.message, display->columns);
  putstring(*display, display->lastrow, 0, text, editor.attributes.message);
}

void takeconsole(Editor& editor) {
  MessageState& state = editor.messages;
  if (state.consoletaken) return;
  // Line output starts on a blank screen; the terminal's own cursor carries it,
  // so the drawn cursor is not placed.
  if (DisplayRecord* display = editor.devices.display.get()) {
    clearscreen(*display, kUserCellAttribute);
  }
  givescreen(editor);
  state.consolelines = 0;
  state.consoletaken = true;
}

void consoleline(Editor& editor) {
  MessageState& state = editor.messages;
  ++state.consolelines;
  if (state.consolelines >= messagelastrow(editor) - 2 && editor.settings.pause) {
    consolewrite(editor, "\n" + editor.settings.pauseprompt + "\n");
    state.consolelines = 0;
    keywait(editor);
  }
}

void resetconsole(Editor& editor) {
  MessageState& state = editor.messages;
  if (state.consoletaken) takescreen(editor);
  state.consolelines = 0;
  state.consoletaken = false;
}

void consolemessages(Editor& editor) {
  editor.settings.consolemode = true;
  editor.settings.pause = true;
  editor.settings.msgimmediate = true;
  resetconsole(editor);
}

void queuedmessages(Editor& editor) {
  editor.settings.consolemode = false;
  editor.settings.pause = false;
  editor.settings.msgimmediate = false;
}

}  // namespace ostrel
