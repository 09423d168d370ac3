#include "files/editcommand.h"

#include <string>

#include "core/returncodes.h"
#include "files/disktrace.h"
#include "files/filenames.h"
#include "files/journaloffer.h"
#include "files/loadfile.h"
#include "files/startupload.h"
#include "screen/layout.h"
#include "devices/messages.h"
#include "core/editor.h"
#include "screen/screenlist.h"
#include "store/fileblock.h"
#include "store/filering.h"

namespace ostrel {

namespace {

constexpr int kFunctionKeys = 40;  // PF1 to PF40; PgUp and PgDn are not passed on

// The next blank-delimited word; the position stands behind it.
std::string takeword(std::string_view text, int& position) {
  std::size_t at = position < 0 ? 0 : static_cast<std::size_t>(position);
  while (at < text.size() && text[at] == ' ') ++at;
  const std::size_t start = at;
  while (at < text.size() && text[at] != ' ') ++at;
  position = static_cast<int>(at);
  return std::string(text.substr(start, at - start));
}

// The file after the current one that no screen shows; the file after the current one when
// every other file is shown.
FileBlock* nextunshown(const Editor& editor, FileBlock& current) {
  for (FileBlock* file = nextfile(editor, current); file != &current; file = nextfile(editor, *file)) {
    if (!isshown(*file)) return file;
  }
  return nextfile(editor, current);
}

// Creates and loads a file that is not in the ring; nullptr with the code in result when it
// cannot be made.
FileBlock* loadnewfile(Editor& editor, FileBlock*& current, const std::string& name, Message& message,
                       int& result) {
  if (const int code = checkname(editor, name, message); code != 0) {
    result = code;
    return nullptr;
  }
  FileBlock* const before = current;
  if (const int code = newfileblock(editor, current); code != 0) {
    // Nothing half built stays: a block that was linked in goes again.
    if (current != before && current != nullptr) removefile(editor, current);
    current = before;
    message = "No memory for file block";
    result = code;
    return nullptr;
  }
  FileBlock* added = current;
  current = before;  // the screen still shows the file that was current
  added->name = name;
  const WholeLoad load = loadwholefile(*added, message);
  switch (load.outcome) {
    case LoadOutcome::NewFile:
      posterror(editor, "New file");
      message.clear();
      result = rc::kOk;
      break;
    case LoadOutcome::Unreadable:
      // Kept in the ring, READONLY, with the reason it could not be read.
      posterror(editor, message);
      message.clear();
      result = rc::kOk;
      break;
    case LoadOutcome::Loaded:
      result = rc::kOk;
      break;
    case LoadOutcome::Partial:
      result = load.result;
      break;
  }
  added->newlyloaded = true;
  if (load.outcome == LoadOutcome::Loaded || load.outcome == LoadOutcome::NewFile) added = offerjournal(editor, *added);
  return added;
}

}  // namespace

void switchscreen(FileBlock& from, FileBlock& target) {
  LogicalScreen* screen = screenof(from.screenchain);
  if (screen == nullptr) return;
  savefileview(*screen, from);
  unlinkscreen(*screen);
  attachscreen(*screen, target);
  loadfileview(target, *screen);
  setlayout(*screen);
  screen->commandtext.clear();
  screen->fullredraw = true;
}

int editcommand(Editor& editor, std::string_view text, int& position, FileBlock*& current, Message& message) {
  std::string name = takeword(text, position);
  FileBlock* const previous = current;
  FileBlock* target = nullptr;
  bool loaded = false;
  int result = rc::kOk;

  if (!name.empty()) {
    if (previous != nullptr) samedir(name, *previous);
    target = findfile(editor, name);
    if (target != nullptr && checkdisk(target->disk.file, target->name) == DiskCheck::Changed) {
      // The text in the ring is no longer what the disk holds: a SAVE would say so too.
      posterror(editor, "File changed on disk since it was read: " + target->name);
    }
    if (target == nullptr) {
      target = loadnewfile(editor, current, name, message, result);
      if (target == nullptr) return result;
      loaded = true;
    }
  } else {
    if (previous == nullptr) return rc::kOk;
    target = nextunshown(editor, *previous);
  }

  if (target != previous) {
    if (previous != nullptr) switchscreen(*previous, *target);
    current = target;
  }

  if (loaded && editor.settings.implicitmacro) {
    if (result != rc::kOk && !message.empty()) {
      posterror(editor, message);
      message.clear();
    }
    if (editor.macro.runprofileforfile != nullptr && editor.macro.runprofileforfile(editor, current) > 1) {
      result = rc::kInvalid;
    }
  }

  if (loaded && previous != nullptr) {
    for (int key = 0; key < kFunctionKeys; ++key) {
      auto& definition = target->keydefinitions[static_cast<std::size_t>(key)];
      const auto& inherited = previous->keydefinitions[static_cast<std::size_t>(key)];
      if (!definition && inherited) definition = inherited;
    }
  }
  return result;
}

}  // namespace ostrel
