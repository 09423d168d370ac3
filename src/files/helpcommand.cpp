#include "files/helpcommand.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "core/commandnames.h"
#include "core/editor.h"
#include "core/returncodes.h"
#include "core/words.h"
#include "files/editcommand.h"
#include "files/filenames.h"
#include "files/filesearch.h"
#include "files/startupload.h"
#include "screen/layout.h"
#include "screen/logicalscreen.h"
#include "screen/screenlist.h"
#include "store/fileblock.h"
#include "store/linerecord.h"
#include "store/prefixstore.h"
#include "store/filering.h"

namespace ostrel {

namespace {

constexpr std::string_view kGeneralName = "main.hlp";
constexpr std::string_view kGeneralTitle = "Editor General Help";
constexpr std::array<int16_t, 8> kHelpTabs{1, 6, 16, 26, 36, 46, 56, 66};

// A help file to look for and the title it has in the ring.
struct HelpName {
  std::string file;
  std::string title;
};

// A help text is read, not edited: read-only, without a prefix area, with tab
// stops for its columns, from its first line.
void sethelpsettings(FileBlock& file) {
  file.readonly = true;
  file.prefix = false;
  file.prefixstorage.reset();
  file.tabstops = {};
  std::copy(kHelpTabs.begin(), kHelpTabs.end(), file.tabstops.begin());
  file.tabcount = static_cast<int16_t>(kHelpTabs.size());
  file.currentline = file.topoffile->next;
}

// Reads the help file into a new file of the ring named by the title; nullptr
// with the code in result when it cannot be made or read whole (the ring is
// then as it was).
FileBlock* loadhelp(Editor& editor, FileBlock*& current, const std::string& title, const std::string& path,
                    Message& message, int& result) {
  FileBlock* const before = current;
  if (const int code = newfileblock(editor, current); code != 0) {
    if (current != before && current != nullptr) removefile(editor, current);
    current = before;
    message = "No memory for Help file block";
    result = code;
    return nullptr;
  }
  FileBlock* const added = current;
  current = before;
  added->name = path;
  const WholeLoad load = loadwholefile(*added, message);
  if (load.outcome != LoadOutcome::Loaded) {
    // Missing since it was found, unreadable, a directory, a device, or cut short.
    removefile(editor, added);
    current = before;
    result = load.result;
    return nullptr;
  }
  added->name = title;
  sethelpsettings(*added);
  return added;
}

// The help text's current line on the first row of the file area, on the
// screen and in the file's saved view.
void placehelp(FileBlock& file) {
  LogicalScreen* screen = screenof(file.screenchain);
  if (screen == nullptr) return;
  const RowSetting first{RowKind::FromTop, static_cast<int16_t>(screen->firstfilerow - screen->toprow)};
  screen->view.curline = first;
  file.curline = first;
  setlayout(*screen);
  screen->commandtext.clear();
  screen->fullredraw = true;
}

}  // namespace

int helpcommand(Editor& editor, std::string_view text, int& position, FileBlock*& current, Message& message) {
  clampposition(text, position);
  const std::string word = nextword(text, position);
  std::vector<HelpName> names;
  if (word.empty()) {
    names.push_back({std::string(kGeneralName), std::string(kGeneralTitle)});
  } else {
    NameParts parts;
    if (const int code = splitname(word, parts, message); code != 0) return code;
    // Commands by their full names (HELP C is CHANGE.hlp); anything else as typed.
    const std::string full = fullname(parts.name);
    names.push_back({parts.drive + parts.directory + full + parts.extension, full + " Help"});
    // Commands are typed in any case but their help files are named in
    // capitals, and file names are case-sensitive here: a name not found as
    // typed is looked for in capitals too (h change is CHANGE.hlp). Only
    // capitals are expanded, so h q stays q.hlp, then Q.hlp.
    const std::string capitals = upcased(parts.name);
    if (capitals != parts.name) {
      names.push_back({parts.drive + parts.directory + capitals + parts.extension, capitals + " Help"});
    }
  }

  FileBlock* const previous = current;
  FileBlock* help = nullptr;
  std::string firstproblem;
  for (HelpName& name : names) {
    help = findfile(editor, name.title);
    if (help != nullptr) break;
    std::string found;
    std::string problem;
    findhelp(editor, name.file, found, problem);
    if (&name == &names.front()) firstproblem = problem;
    if (found.empty()) continue;
    int result = rc::kOk;
    help = loadhelp(editor, current, name.title, found, message, result);
    if (help == nullptr) return result;
    break;
  }
  if (help == nullptr) {
    message = names.front().title + " file not found" + (firstproblem.empty() ? std::string() : " (" + firstproblem + ")");
    return rc::kInvalid;
  }

  if (help == previous) return rc::kOk;
  if (previous != nullptr) switchscreen(*previous, *help);
  placehelp(*help);
  current = help;
  return rc::kOk;
}

}  // namespace ostrel
