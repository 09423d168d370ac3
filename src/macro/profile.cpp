#include "macro/profile.h"

#include <string>
#include <string_view>

#include "core/boundedtext.h"
#include "core/returncodes.h"
#include "files/filesearch.h"
#include "macro/macrocommand.h"
#include "macro/trust.h"
#include "devices/messages.h"
#include "core/editor.h"

namespace ostrel {

namespace {

constexpr const char* kDefaultProfile = "profile.mac";

struct Found {
  std::string path;
  std::string name;
  MacroPlace place = MacroPlace::None;
};

// Each piece of a ";" list is looked up in turn; the first one found wins.
Found findprofile(const Editor& editor, std::string_view names) {
  Found found;
  std::size_t start = 0;
  while (start <= names.size()) {
    const std::size_t end = std::min(names.find(';', start), names.size());
    std::string name(names.substr(start, end - start));
    Message ignored;
    if (!name.empty() && findmacro(editor, found.path, name, ignored, &found.place) == 0) {
      found.name = name;
      return found;
    }
    start = end + 1;
  }
  return {};
}

// A profile that the user did not name with -PROFILE, found where it may
// have been planted (the current directory, a directory others can write),
// runs only when trusted. A -PROFILE name that found nothing leaves EDIT
// with the default name, which the user did not give.
bool needstrust(const Found& found, bool named) { return !named && mayhavebeenplanted(found.place, found.path); }

// The command text is the path, at start-up followed by a blank and the
// -USER text.
int runfound(Editor& editor, const Found& found, bool named, const std::string* usertext,
             FileBlock*& current) {
  if (needstrust(found, named) && !mayrunprofile(editor, found.path)) return rc::kOk;
  std::string text = found.path;
  const int position = static_cast<int>(text.size());
  if (usertext != nullptr) {
    text += ' ';
    text += *usertext;
  }
  Message message;
  const int result = runmacroat(editor, found.path, found.name, text, position, current, message);
  if (rc::iserror(result) && !message.empty()) posterror(editor, message);
  return result;
}

}  // namespace

int runprofile(Editor& editor, FileBlock*& current) {
  std::string names = editor.profilename.empty() ? editor.options.profile : editor.profilename;
  editor.profilename.clear();
  if (names.empty()) names = kDefaultProfile;
  const Found found = findprofile(editor, names);
  if (found.path.empty()) return rc::kOk;
  editor.profilename = found.path;
  if (editor.options.logo && editor.macro.showprofile) editor.macro.showprofile(found.path);
  return runfound(editor, found, !editor.options.profile.empty(), &editor.options.usertext, current);
}

int runprofileforfile(Editor& editor, FileBlock*& current) {
  const bool named = !editor.profilename.empty() && !editor.options.profile.empty();
  const std::string name = editor.profilename.empty() ? std::string(kDefaultProfile) : editor.profilename;
  Found found;
  std::string completed = name;
  Message ignored;
  if (findmacro(editor, found.path, completed, ignored, &found.place) != 0) return rc::kOk;
  found.name = name;
  return runfound(editor, found, named, nullptr, current);
}

}  // namespace ostrel
