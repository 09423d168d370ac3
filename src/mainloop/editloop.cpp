#include "mainloop/editloop.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <algorithm>

#include "core/boundedtext.h"
#include "command/dispatcher.h"
#include "devices/display.h"
#include "files/recoveryjournal.h"
#include "devices/displayport.h"
#include "devices/keyboard.h"
#include "devices/keycodes.h"
#include "devices/screenbuffer.h"
#include "screen/cursorrequest.h"
#include "screen/draw.h"
#include "screen/functionkeys.h"
#include "screen/keyloop.h"
#include "screen/layout.h"
#include "screen/logicalscreen.h"
#include "screen/paste.h"
#include "devices/messages.h"
#include "screen/messages.h"
#include "screen/powertype.h"
#include "screen/screenlist.h"
#include "core/editor.h"
#include "files/autosave.h"
#include "prefix/pprefix.h"
#include "prefix/prefixqueue.h"
#include "store/fileblock.h"
#include "store/filering.h"
#include "store/journal.h"
#include "screen/cursorclaims.h"

namespace ostrel {

namespace {

constexpr int16_t kCursorScreenClaim = 20;
constexpr int16_t kPastedPriority = 22;  // above the line typed on, which the paste went into
constexpr int kKeyCommand = 513;  // the key had a command definition, now in the key command text

void setrow(std::vector<int16_t>& rows, int row, int16_t value) {
  if (row >= 0 && row < static_cast<int>(rows.size())) rows[static_cast<std::size_t>(row)] = value;
}

bool iscommandrow(const Editor& editor, int row) {
  for (const auto& screen : editor.screens) {
    if (screen->commandrow == row) return true;
  }
  return false;
}

// The screen's file takes the screen's view of it before a command runs on
// the screen's behalf.
void showsfile(LogicalScreen& screen) {
  makefirst(screen);
  if (screen.view.currentline != nullptr) screen.file->currentline = screen.view.currentline;
}

// Runs the screen's command line (typed, so not from a macro); what the
// command side leaves in the text is what the command line shows next.
void runcommandline(Editor& editor, LogicalScreen& screen, FileBlock*& current) {
  std::string text = std::move(screen.commandtext);
  screen.commandtext.clear();
  runcommand(editor, current, text, Origin::Typed);
  if (!editor.screen.screenschanged && current != nullptr && current == screen.file) screen.commandtext = text;
}

// The prefix areas of a file are read and run for its first screen only.
bool runsprefix(const LogicalScreen& screen) {
  const FileBlock* file = screen.file;
  return file != nullptr && file->prefix && screenof(file->screenchain) == &screen;
}

void runentercommand(Editor& editor, FileBlock*& current) {
  std::string text = editor.settings.entercommand;
  runcommand(editor, current, text, Origin::KeyDefinition);
}

// A CMSG text given before the loop ran a command (by the profile) goes on
// the command line of the current file's screen.
void placecmsg(Editor& editor, const FileBlock* current) {
  std::string& text = editor.command.cmsgtext;
  if (text.empty()) return;
  ScreenLink* screen = current != nullptr ? current->screenchain : nullptr;
  if (screen == nullptr) screen = editor.screens.front().get();
  screen->commandtext = std::move(text);
  text.clear();
}

// A turn begins with the drawing: every screen drawn, the labels, the messages over
// the bottom rows, the cursor placed and the buffer shown. Gives the cursor.
KeyLoopState drawturn(Editor& editor) {
  DisplayRecord& d = *editor.devices.display;
  const LogicalScreen& first = *editor.screens.front();
  CursorChoice cursor;
  cursor.row = first.commandrow;
  cursor.column = first.commandcolumn;
  editor.screen.inputactive = false;
  // No prefix field shows a pending prefix command yet: this drawing puts
  // each on the first line that shows it.
  for (auto& screen : editor.screens) {
    if (screen->file != nullptr) screen->file->prefixpending = 0;
  }
  for (auto& screen : editor.screens) {
    if (screen->file == nullptr) continue;
    if (screen->file->prefix) {
      for (auto& text : screen->prefixtexts) text.fill(' ');
    }
    setcolumns(*screen);
    setlayout(*screen);
    setrow(screen->rowkind, screen->toprow, kRowOther);
    setrow(screen->rowsegment, screen->toprow, 0);
    setrow(screen->rowsegment, screen->toprow + 1, 0);
    if (screen->file->inputmode) {
      editor.screen.inputactive = true;
      drawinput(*screen, cursor);
    } else {
      drawscreen(*screen, cursor);
    }
  }
  showkeylabels(editor);

  if (!d.inside(cursor.row, cursor.column)) {
    cursor.row = first.commandrow;
    cursor.column = first.commandcolumn;
  }

  int top = -1;
  int bottom = 0;
  showmessages(editor, top, bottom);
  // Nothing can be typed under a message (except on the command lines it
  // leaves free).
  if (top >= 0) {
    for (int row = top; row <= bottom; ++row) {
      if (iscommandrow(editor, row)) continue;
      for (auto& screen : editor.screens) setrow(screen->rowkind, row, kRowOther);
    }
  }

  KeyLoopState state;
  state.row = cursor.row;
  state.column = cursor.column;
  placecursor(d, state.row, state.column);
  showscreen(editor);
  state.previousrow = state.row;
  state.previouscolumn = state.column;
  state.kind = fieldkind(editor, state.row, state.column, state.screen);
  return state;
}

// After the keys: every claim to the cursor is dropped; the takeback and the
// commands of this turn make new ones.
void dropcursorclaims(Editor& editor) {
  for (auto& screen : editor.screens) {
    screen->cursorclaim = 0;
    if (screen->file == nullptr) continue;
    screen->file->rememberedcursor = ScreenPosition{};
    clearcursorrequest(*screen->file);
    forgetcursorline(*screen->file);
  }
}

// Then what was typed goes back into the files and the command lines are
// read. Gives the key command text of a key with a command definition (and
// turns the key into kKeyCommand).
std::string takebackturn(Editor& editor, const KeyLoopState& state, int& key) {
  std::string keytext;
  forgetsavedcursor(editor, state.row, state.column);
  for (auto& screen : editor.screens) {
    if (screen->file == nullptr) continue;
    FileBlock& file = *screen->file;
    if (screen.get() == state.screen) {
      screen->cursorclaim = kCursorScreenClaim;
      if (state.row != screen->commandrow) {
        file.homeposition = {static_cast<int16_t>(state.row), static_cast<int16_t>(state.column)};
      }
    }
    Message message;
    const int rc = file.inputmode ? takeinput(*screen, state.row, state.column, message, &countalteration)
                                  : takeback(*screen, state.row, state.column, message, &countalteration);
    if (rc != 0 && !message.empty()) posterror(editor, message);
    if (screen.get() == state.screen) savecursor(*screen, state.row);
    readcommand(*screen);
    setlayout(*screen);
    if (screen.get() == state.screen && hasdefinition(key)) {
      keytext = keydef(&file, key);
      key = kKeyCommand;
      // A retrieval or repetition key stands in for the command line.
      if (!keytext.empty() && (keytext[0] == '?' || keytext[0] == '=')) screen->commandtext.clear();
    }
  }
  // The prefix fields of every screen of a file with PREFIX ON are read into
  // its queue once, for its first screen. They are read once every screen's
  // typed rows are back in the files, so no line of the queue is replaced
  // by a later screen's taking back.
  for (auto& screen : editor.screens) {
    if (runsprefix(*screen)) readprefix(editor, *screen->file, *screen);
  }
  return keytext;
}

// Then the queued prefix commands of every file with PREFIX ON run, a
// failure shown as a message.
void prefixturn(Editor& editor) {
  for (auto& screen : editor.screens) {
    if (!runsprefix(*screen)) continue;
    Message message;
    if (pprefix(*screen->file, message) != 0 && !message.empty()) posterror(editor, message);
  }
}

// A paste that ended the keystroke loop goes into the cursor screen's file where the cursor
// was (the typed rows are taken back first), as one change; the cursor comes to the end of
// the pasted text. Nothing runs.
void pasteturn(Editor& editor, const KeyLoopState& state) {
  const std::string pasted = std::exchange(editor.screen.paste, std::string());
  LogicalScreen* screen = state.screen;
  if (screen == nullptr || screen->file == nullptr) return;
  FileBlock& file = *screen->file;
  LineRecord* line = cursorrequestline(file);
  int column = file.cursorrequestcolumn;
  if (file.inputmode || line == nullptr || column == kPrefixColumn) {
    beep(editor);
    return;
  }
  Message message;
  if (pastetext(file, line, column, pasted, message) != 0) {
    posterror(editor, message);
    return;
  }
  requestcursor(file, line, static_cast<int16_t>(std::min(column, 32767)), kPastedPriority);
}

// Last, the key's command on the cursor screen, then Enter or the
// command lines of every screen in list order, each against its own file.
void commandturn(Editor& editor, FileBlock*& current, const KeyLoopState& state, int key, std::string& keytext) {
  ScreenState& ss = editor.screen;
  for (std::size_t i = 0; i < editor.screens.size(); ++i) {
    if (ss.screenschanged || filecount(editor) == 0) break;
    LogicalScreen& screen = *editor.screens[i];
    if (screen.file == nullptr) continue;
    current = screen.file;
    const bool cursorscreen = &screen == state.screen;
    if (cursorscreen && !keytext.empty()) {
      showsfile(screen);
      runcommand(editor, current, keytext, Origin::KeyDefinition);
      if (ss.screenschanged) break;
    }
    if (current != screen.file) continue;
    if (key == key::kEnter) {
      entercommands(editor, screen, state.screen, current);
    } else if (key == kKeyCommand) {
      keycommands(editor, screen, current);
    } else {
      continue;
    }
    if (!ss.screenschanged && cursorscreen && screen.commandtext.empty()) screen.commandtext = keytext;
  }
}

// The wheel that ended the keystroke loop scrolls the logical screen under the pointer,
// as the line-moving commands do on that screen's file.
void wheelturn(Editor& editor, FileBlock*& current) {
  ScreenState& ss = editor.screen;
  LogicalScreen* target = std::exchange(ss.wheelscreen, nullptr);
  const int lines = std::exchange(ss.wheellines, 0);
  if (target == nullptr || lines == 0) return;
  for (auto& screen : editor.screens) {
    if (screen.get() != target || screen->file == nullptr) continue;
    current = screen->file;
    showsfile(*screen);
    std::string command = (lines > 0 ? "DOWN " : "UP ") + std::to_string(lines > 0 ? lines : -lines);
    runcommand(editor, current, command, Origin::KeyDefinition);
    return;
  }
}

}  // namespace

bool editturn(Editor& editor, FileBlock*& current) {
  // What the last turn (or the profile) changed is journalled before the next wait for keys.
  writejournals(editor);
  ScreenState& ss = editor.screen;
  if (ss.toosmall && editor.devices.keyboard != nullptr) {
    // No screen fits the terminal: its notice is up until it changes size
    // again (the wait ends at once then) or a key comes.
    showscreen(editor);
    keywaitlabels(editor);
    ss.screenschanged = false;
    return true;
  }
  if (editor.screens.empty() || !editor.devices.display) return false;
  ss.insertmode = false;
  ss.wheelscreen = nullptr;
  placecmsg(editor, current);
  // A resize during this turn's wait for keys that leaves room for one screen
  // shows the current file.
  ss.resizefile = current;

  // Power typing takes the place of a whole turn for the first screen whose
  // file asks for it.
  for (auto& screen : editor.screens) {
    if (screen->file != nullptr && screen->file->powertyping) {
      ss.inputactive = true;
      powertype(*screen, &countalteration);
      ss.screenschanged = false;
      editor.emptytrash();
      return true;
    }
  }

  KeyLoopState state = drawturn(editor);
  if (current != nullptr) showtitle(editor, current->name, current->changed());
  keyloop(editor, state);
  if (!ss.screenschanged) {
    dropcursorclaims(editor);
    // Everything this turn changes in a file is one step of its undo.
    beginturn(editor);
    int key = state.key;
    std::string keytext = takebackturn(editor, state, key);
    if (key == key::kPaste) pasteturn(editor, state);
    syncursor(editor);
    editor.undo.label = "prefix area";  // what a step of prefix commands alone is called
    prefixturn(editor);
    editor.undo.label.clear();
    if (key == key::kMouse) {
      wheelturn(editor, current);
    } else {
      commandturn(editor, current, state, key, keytext);
    }
    endturn(editor);
  }
  ss.screenschanged = false;
  editor.emptytrash();
  return true;
}

int runcommand(Editor& editor, FileBlock*& current, std::string& text, Origin origin) {
  if (current == nullptr) return 0;
  const int result = docommand(editor, current, text, origin);
  // A CMSG text is now in the text the command line shows next: it is placed
  // once, and no later command puts it back.
  editor.command.cmsgtext.clear();
  return result;
}

int editloop(Editor& editor, FileBlock*& current) {
  if (editor.devices.display) clearscreen(*editor.devices.display, editor.attributes.message);
  while (filecount(editor) > 0) {
    if (!editturn(editor, current)) break;
  }
  return filecount(editor);
}

void readcommand(LogicalScreen& screen) {
  if (screen.display == nullptr) return;
  // A byte file's command line holds the file's bytes (the cells of its code page).
  const int count = screen.rightcolumn - screen.commandcolumn + 1;
  std::string text = screen.file != nullptr && !isutf8(screen.file->encoding)
                         ? getcodepagerow(*screen.display, screen.commandrow, screen.commandcolumn, count,
                                          screen.file->codepage)
                         : getrow(*screen.display, screen.commandrow, screen.commandcolumn, count);
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) {
    text.clear();
  } else {
    text = text.substr(first, text.find_last_not_of(' ') - first + 1);
  }
  if (text.size() > kCommandMax) text.resize(kCommandMax);
  screen.commandtext = std::move(text);
}

void entercommands(Editor& editor, LogicalScreen& screen, const LogicalScreen* cursorscreen, FileBlock*& current) {
  FileBlock* file = screen.file;
  if (file == nullptr) return;
  const Settings& settings = editor.settings;
  ScreenState& ss = editor.screen;
  const bool hasenter = !settings.entercommand.empty();
  showsfile(screen);
  if (settings.enter == EnterMode::Before && hasenter) runentercommand(editor, current);
  if (ss.screenschanged || current != file) return;
  // Enter with nothing typed in input mode ends it.
  if (ss.inputactive) {
    file->inputmode = false;
    file->autoin = false;
  }
  if (!screen.commandtext.empty()) {
    runcommandline(editor, screen, current);
  } else if (settings.enter == EnterMode::Ignore && hasenter && &screen == cursorscreen) {
    runentercommand(editor, current);
  }
  if (ss.screenschanged) return;
  if (settings.enter == EnterMode::After && hasenter && current == file) runentercommand(editor, current);
}

void keycommands(Editor& editor, LogicalScreen& screen, FileBlock*& current) {
  FileBlock* file = screen.file;
  if (file == nullptr) return;
  showsfile(screen);
  if (editor.screen.screenschanged || current != file) return;
  if (!screen.commandtext.empty()) runcommandline(editor, screen, current);
}

}  // namespace ostrel
