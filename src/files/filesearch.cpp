/*
 * Turns a name as typed into the path of an existing file by trying candidates in a fixed order
 * and keeping the first that exists. The searches complete the name with a default extension, then
 * test it against directories taken from environment variables or from the editor's data and tree
 * directories. An empty found means no hit, and an empty directory string means the place is not
 * configured, so findhelp and findmacro pass over it. Files are only tested for existence here, so
 * opening a found path can still fail.
 */
#include "files/filesearch.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "files/filenames.h"
#include "core/commandnames.h"
#include "core/editor.h"

namespace ostrel {

namespace {

// An empty directory yields the bare name, so an empty PATH entry stands for the current
// directory.
std::string joinpath(std::string_view directory, std::string_view name) {
  std::string path(directory);
  if (!path.empty() && path.back() != '/') path += '/';
  path += name;
  return path;
}

std::string environment(const char* variable) {
  const char* value = std::getenv(variable);
  return value != nullptr ? std::string(value) : std::string();
}

// Why a help directory cannot be looked in, or empty: one that is missing
// counts only when it was named (OSTRELHLP), not for the installed ones.
std::string directoryproblem(const std::string& directory, bool named) {
  struct stat info {};
  const bool there = ::stat(directory.c_str(), &info) == 0;
  // A directory on the way to it that cannot be searched.
  if (!there && errno == EACCES) return "cannot read " + directory;
  if (!there || !S_ISDIR(info.st_mode)) return named ? "no directory " + directory : std::string();
  // Looking up a name in a directory needs search permission, not permission to list it, hence
  // X_OK.
  if (::access(directory.c_str(), X_OK) != 0) return "cannot read " + directory;
  return {};
}

}  // namespace

int fileexists(std::string_view name) {
  // An embedded NUL would end the C string early and test a shorter name than the one given.
  if (name.empty() || name.find('\0') != std::string_view::npos) return 0;
  const std::string path(name);
  return ::access(path.c_str(), F_OK) == 0 ? 1 : 0;
}

void searchpath(std::string& found, std::string_view name) {
  found.clear();
  if (fileexists(name)) {
    found = name;
    return;
  }
  const char* path = std::getenv("PATH");
  if (path == nullptr) return;
  const std::string_view entries(path);
  // The bound is <= so that an empty last entry counts: with "/bin:" the second round starts at 5,
  // the size, and tries the name alone.
  for (std::size_t start = 0; start <= entries.size();) {
    std::size_t stop = entries.find(':', start);
    if (stop == std::string_view::npos) stop = entries.size();
    const std::string candidate = joinpath(entries.substr(start, stop - start), name);
    if (fileexists(candidate)) {
      found = candidate;
      return;
    }
    start = stop + 1;
  }
}

void findwithext(std::string& name, std::string_view defaultextension, std::string& found) {
  found.clear();
  NameParts parts;
  Message ignored;
  if (splitname(name, parts, ignored) != 0) return;
  if (parts.extension.empty()) parts.extension = defaultextension;
  // The completed name goes back to the caller even when nothing is found; findhelp relies on this
  // when it joins the name to its own directories.
  name = parts.drive + parts.directory + parts.name + parts.extension;
  if (!parts.drive.empty() || !parts.directory.empty()) {
    if (fileexists(name)) found = name;
    return;
  }
  searchpath(found, name);
}

// Any directory in the name is dropped: "sub/keys" looked for in "/h" with ".hlp" becomes
// "/h/keys.hlp". An empty directory would mean the root here, unlike in joinpath.
void findindir(std::string_view name, std::string_view directory, std::string_view defaultextension,
               std::string& found) {
  found.clear();
  NameParts parts;
  Message ignored;
  if (splitname(name, parts, ignored) != 0) return;
  std::string candidate(directory);
  if (candidate.empty() || candidate.back() != '/') candidate += '/';
  candidate += parts.name;
  candidate += parts.extension.empty() ? std::string(defaultextension) : parts.extension;
  if (fileexists(candidate)) found = candidate;
}

void findhelp(const Editor& editor, std::string& name, std::string& found, std::string& problem) {
  found.clear();
  problem.clear();
  const std::string named = environment("OSTRELHLP");
  // A set OSTRELHLP replaces every other place: a miss there ends the search.
  if (!named.empty()) {
    findindir(name, named, ".hlp", found);
    if (found.empty()) problem = directoryproblem(named, true);
    return;
  }
  findwithext(name, ".hlp", found);
  if (!found.empty() || name.find('/') != std::string::npos) return;
  for (const std::string& directory : {installedhelpdir(editor), treehelpdir(editor)}) {
    if (directory.empty()) continue;
    const std::string candidate = joinpath(directory, name);
    if (fileexists(candidate)) {
      found = candidate;
      return;
    }
    if (problem.empty()) problem = directoryproblem(directory, false);
  }
}

std::string configurationdir() {
  const std::string config = environment("XDG_CONFIG_HOME");
  // A relative value is ignored, as it would make the result depend on the current directory; HOME
  // is used instead.
  if (!config.empty() && config.front() == '/') return joinpath(config, "ostrel");
  const std::string home = environment("HOME");
  if (home.empty()) return {};
  return joinpath(joinpath(home, ".config"), "ostrel");
}

std::string statedir() {
  const std::string state = environment("XDG_STATE_HOME");
  if (!state.empty() && state.front() == '/') return joinpath(state, "ostrel");
  const std::string home = environment("HOME");
  if (home.empty()) return {};
  return joinpath(joinpath(joinpath(home, ".local"), "state"), "ostrel");
}

std::string installedmacrodir(const Editor& editor) {
  // Joining an empty datadir would give the relative path "macros", which would be looked up in
  // the current directory.
  return editor.files.datadir.empty() ? std::string() : joinpath(editor.files.datadir, "macros");
}

std::string installedhelpdir(const Editor& editor) {
  return editor.files.datadir.empty() ? std::string() : joinpath(editor.files.datadir, "help");
}

std::string treemacrodir(const Editor& editor) {
  return editor.files.treedir.empty() ? std::string() : joinpath(editor.files.treedir, "macros");
}

std::string treehelpdir(const Editor& editor) {
  return editor.files.treedir.empty() ? std::string() : joinpath(editor.files.treedir, "help");
}

int findmacro(const Editor& editor, std::string& found, std::string& name, Message& message, MacroPlace* place) {
  found.clear();
  MacroPlace where = MacroPlace::None;
  if (place != nullptr) *place = where;
  if (checkname(editor, name, message) != 0) return -1;
  NameParts parts;
  Message ignored;
  if (splitname(name, parts, ignored) == 0) {
    if (parts.extension.empty()) parts.extension = ".mac";
    name = parts.drive + parts.directory + parts.name + parts.extension;
  }
  // Sets found and where together, and only on a hit, so a miss leaves both as they were.
  const auto take = [&](const std::string& candidate, MacroPlace at) {
    if (!fileexists(candidate)) return false;
    found = candidate;
    where = at;
    return true;
  };
  if (name.find('/') != std::string::npos) {
    // A name with a directory: there only, as the user asked.
    take(name, MacroPlace::Given);
  } else {
    // The editor's own macros first, so that a file of the same name in the
    // current directory or on PATH never stands in for one of them (F1 runs
    // help.mac wherever the user happens to be).
    bool any = false;
    for (const std::string& shipped : {installedmacrodir(editor), treemacrodir(editor)}) {
      if (!any && !shipped.empty()) any = take(joinpath(shipped, name), MacroPlace::Installed);
    }
    any = any || take(name, MacroPlace::CurrentDirectory);
    const std::string path = environment("PATH");
    // An empty PATH is skipped, as it would otherwise count as one empty entry and repeat the
    // current directory.
    for (std::size_t start = 0; !any && !path.empty() && start <= path.size();) {
      std::size_t stop = path.find(':', start);
      if (stop == std::string::npos) stop = path.size();
      any = take(joinpath(path.substr(start, stop - start), name), MacroPlace::Path);
      start = stop + 1;
    }
    if (!any && !configurationdir().empty()) take(joinpath(configurationdir(), name), MacroPlace::Configuration);
  }
  if (place != nullptr) *place = where;
  if (!found.empty()) return 0;
  message = unknowncommand(name);
  return -1;
}

std::string curdrive() { return {}; }

std::string curdir(std::string_view /*drive*/) {
  std::vector<char> buffer(4096);
  std::string text;
  if (::getcwd(buffer.data(), buffer.size()) != nullptr) text = buffer.data();
  // A failed getcwd leaves the text empty and ends up as "/". This step must precede the next,
  // since back() needs a non-empty string; "/home/u" becomes "/home/u/".
  if (text.empty() || text.front() != '/') text.insert(text.begin(), '/');
  if (text.back() != '/') text += '/';
  return text;
}

}  // namespace ostrel
