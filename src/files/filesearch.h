// Finding files: the existence test, the PATH search, macro and help lookups, and the
// current directory.
#pragma once

#include <string>
#include <string_view>

#include "core/boundedtext.h"

namespace ostrel {

struct Editor;

// 1 when the file exists (the system's access test), else 0.
int fileexists(std::string_view name);

// The name as typed if it exists, else the first PATH directory (entries split at ":")
// holding it, else empty.
void searchpath(std::string& found, std::string_view name);

// Adds the default extension when the name has none (the caller sees the completed name),
// then looks for it: a name with a directory only there, else as searchpath does.
void findwithext(std::string& name, std::string_view defaultextension, std::string& found);

// Looks for the name (its own directory ignored) in the one directory given.
void findindir(std::string_view name, std::string_view directory, std::string_view defaultextension,
               std::string& found);

// Where a macro file was found. Installed: the editor's own macro directory
// (the installed one, or the source tree's for a program its build tree
// made). A file in the current directory, or in a directory someone else
// could write, may have been planted there: such a macro runs only once the
// user trusts it (macro/trust.h).
enum class MacroPlace { None, Given, CurrentDirectory, Path, Configuration, Installed };

// 0 when the macro file was found (its path in found), -1 with the message otherwise; the
// name gets the default extension ".mac" when it has none (the caller sees the completed
// name). A name with a directory is looked for there only. Any other name is looked for in
// the editor's own macro directories first (installed, then the source tree's), then in the
// current directory, along PATH, and in the user's configuration directory.
int findmacro(const Editor& editor, std::string& found, std::string& name, Message& message,
              MacroPlace* place = nullptr);

// Where HELP finds a help file. With OSTRELHLP set (and not empty), in that
// directory only, whatever directory the name gives; otherwise as findwithext
// looks (the caller sees the completed name), then, for a name without a
// directory, in the installed help directory and the source tree's. When
// nothing is found, found is empty and problem says why a help directory could
// not be looked in ("no directory /x", "cannot read /x"), or is empty.
void findhelp(const Editor& editor, std::string& name, std::string& found, std::string& problem);

// The user's configuration directory ($XDG_CONFIG_HOME/ostrel or ~/.config/ostrel), empty
// when neither variable gives one.
std::string configurationdir();
// The user's state directory for the editor ($XDG_STATE_HOME/ostrel or
// ~/.local/state/ostrel), empty when neither variable gives one.
std::string statedir();
// The installed macro and help directories; empty when the data directory is unknown.
std::string installedmacrodir(const Editor& editor);
std::string installedhelpdir(const Editor& editor);
// The source tree's macro and help directories, for a program its build tree
// made (./run.sh); empty for an installed one.
std::string treemacrodir(const Editor& editor);
std::string treehelpdir(const Editor& editor);

// The current drive: always empty, the system has none.
std::string curdrive();
// The current directory, starting and ending with "/" (a single "/" for the root).
std::string curdir(std::string_view drive = {});

}  // namespace ostrel
