// EXTRACT's readers of the current file's own settings.
#include <algorithm>
#include <string>

#include "command/extract.h"
#include "command/history.h"
#include "core/editor.h"
#include "core/returncodes.h"
#include "core/textcolumns.h"
#include "files/autosave.h"
#include "files/filenames.h"
#include "files/filesearch.h"
#include "store/fileblock.h"
#include "store/linenumbers.h"
#include "store/linerecord.h"

namespace ostrel {

namespace {

std::string onoff(bool on) { return on ? "ON" : "OFF"; }
std::string number(int value) { return std::to_string(value); }

// Compares record addresses, not line numbers. A reader that measures the current line asks this
// first, so that a sentinel's text is never taken for a line of the file.
bool onsentinel(const FileBlock& file) {
  return file.currentline == file.topoffile || file.currentline == file.endoffile;
}

// The directory a file name stands in, as the user would write it whole:
// a name without a directory stands in the current one, and a relative
// directory is put behind it.
std::string fulldirectory(const std::string& directory) {
  // "/a/b/" comes back unchanged, "" gives curdir() alone, and "src/" gives curdir() with "src/"
  // behind it. No slash is put between the two, so the join relies on curdir() ending in one.
  if (!directory.empty() && directory.front() == '/') return directory;
  return curdir() + directory;
}

}  // namespace

// The position in the list decides the number a macro reads: "ZONE" with the values 1 and 80 sets
// ZONE.0 to 2, ZONE.1 to 1 and ZONE.2 to 80. A value put in the middle of a list renumbers those
// behind it.
void putstem(VariableStore& variables, std::string_view stem, std::initializer_list<std::string> values) {
  const std::string base = std::string(stem) + ".";
  variables.store(base + "0", number(static_cast<int>(values.size())));
  int index = 0;
  // The index is raised before it is used, because number 0 already holds the count.
  for (const std::string& value : values) variables.store(base + number(++index), value);
}

// Nothing but the count is stored, so a macro has to look at stem.0 before it reads stem.1.
void putempty(VariableStore& variables, std::string_view stem) { variables.store(std::string(stem) + ".0", "0"); }

int extractalt(Editor&, FileBlock& file, std::string_view, int&, VariableStore& variables) {
  // The count since the last autosave comes first, the count since the last save second.
  putstem(variables, "ALT", {number(file.changessinceautosave), number(file.changessincesave)});
  return rc::kOk;
}

int extractautosave(Editor&, FileBlock& file, std::string_view, int&, VariableStore& variables) {
  std::string name;
  autosavename(file, name);
  // An interval of 0 or below is reported as OFF, one of 20 as "20". The name and the change count
  // are given in either case, so the item has three values even when autosave is off.
  const std::string interval = file.autosaveinterval <= 0 ? "OFF" : number(file.autosaveinterval);
  putstem(variables, "AUTOSAVE", {interval, name, number(file.changessinceautosave)});
  return rc::kOk;
}

int extractcase(Editor&, FileBlock& file, std::string_view, int&, VariableStore& variables) {
  // The first value is also what the dispatcher goes by when it decides whether to upcase a
  // command text; the second is a separate flag, so all four combinations can occur.
  putstem(variables, "CASE", {file.casemixed ? "MIXED" : "UPPER", file.caseignore ? "IGNORE" : "RESPECT"});
  return rc::kOk;
}

int extractcolumn(Editor&, FileBlock& file, std::string_view, int&, VariableStore& variables) {
  putstem(variables, "COLUMN", {number(file.columnpointer)});
  return rc::kOk;
}

int extracteol(Editor&, FileBlock& file, std::string_view, int&, VariableStore& variables) {
  // ON needs the pointer beyond the right zone column, not on it: with zoneright 72, column 72
  // gives OFF and 73 gives ON.
  putstem(variables, "EOL", {onoff(file.columnpointer > file.zoneright)});
  return rc::kOk;
}

int extracttol(Editor&, FileBlock& file, std::string_view, int&, VariableStore& variables) {
  // The mirror of EOL: with zoneleft 10, column 9 gives ON and column 10 gives OFF.
  putstem(variables, "TOL", {onoff(file.columnpointer < file.zoneleft)});
  return rc::kOk;
}

// The item is "=", its stem a name REXX can hold.
int extractequal(Editor&, FileBlock& file, std::string_view, int&, VariableStore& variables) {
  // The dispatcher stores a typed line before it runs the handler, so a typed command that gets
  // here finds itself as the newest entry. With no history the value is empty, but the count is
  // still 1.
  putstem(variables, "EQUALSIGN", {lastcmd(file)});
  return rc::kOk;
}

int extractfname(Editor&, FileBlock& file, std::string_view, int&, VariableStore& variables) {
  NameParts parts;
  Message ignored;
  // A stored name passed the checks when it was given; one too long to split
  // still reports what it is.
  splitname(file.name, parts, ignored);
  // One leading dot is dropped, so ".txt" is reported as "txt"; the test for empty must come
  // first, since front() needs a character.
  std::string extension = parts.extension;
  if (!extension.empty() && extension.front() == '.') extension.erase(0, 1);
  const std::string drive = parts.drive.empty() ? curdrive() : parts.drive;
  // The stored name goes out untouched as the first value; the four behind it are its parts, with
  // the current drive and directory filled in where the name leaves them out.
  putstem(variables, "FNAME", {file.name, drive, fulldirectory(parts.directory), parts.name, extension});
  return rc::kOk;
}

int extracthex(Editor&, FileBlock& file, std::string_view, int&, VariableStore& variables) {
  putstem(variables, "HEX", {onoff(file.hex)});
  return rc::kOk;
}

int extractimage(Editor&, FileBlock& file, std::string_view, int&, VariableStore& variables) {
  putstem(variables, "IMAGE", {onoff(file.image)});
  return rc::kOk;
}

int extractlength(Editor&, FileBlock& file, std::string_view, int&, VariableStore& variables) {
  const int length =
      onsentinel(file) ? 0 : std::min<int>(textwidth(file.currentline->text(), file.encoding), file.trunc);
  putstem(variables, "LENGTH", {number(length)});
  return rc::kOk;
}

int extractline(Editor&, FileBlock& file, std::string_view, int&, VariableStore& variables) {
  putstem(variables, "LINE", {number(linenumber(file, file.currentline))});
  return rc::kOk;
}

int extractnumber(Editor&, FileBlock& file, std::string_view, int&, VariableStore& variables) {
  putstem(variables, "NUMBER", {onoff(file.number)});
  return rc::kOk;
}

int extractsize(Editor&, FileBlock& file, std::string_view, int&, VariableStore& variables) {
  putstem(variables, "SIZE", {number(file.size())});
  return rc::kOk;
}

int extractstream(Editor&, FileBlock& file, std::string_view, int&, VariableStore& variables) {
  putstem(variables, "STREAM", {onoff(file.stream)});
  return rc::kOk;
}

int extracttabs(Editor&, FileBlock& file, std::string_view, int&, VariableStore& variables) {
  // All stops go into a single value, parted by blanks: stops 1, 9 and 17 give TABS.0 = 1 and
  // TABS.1 = "1 9 17". Without stops TABS.1 is empty and TABS.0 still 1.
  std::string columns;
  for (int i = 0; i < file.tabcount; ++i) {
    if (i > 0) columns += ' ';
    columns += number(file.tabstops[static_cast<std::size_t>(i)]);
  }
  putstem(variables, "TABS", {columns});
  return rc::kOk;
}

// The last string match as the targets keep it: its columns counted from 0.
int extracttarget(Editor& editor, FileBlock&, std::string_view, int&, VariableStore& variables) {
  const LastMatch& match = editor.command.lastmatch;
  putstem(variables, "TARGET", {number(match.line), number(match.first), number(match.line), number(match.last)});
  return rc::kOk;
}

int extracttrunc(Editor&, FileBlock& file, std::string_view, int&, VariableStore& variables) {
  putstem(variables, "TRUNC", {number(file.trunc)});
  return rc::kOk;
}

int extractverify(Editor&, FileBlock& file, std::string_view, int&, VariableStore& variables) {
  // The two columns share the second value, parted by a blank: 1 and 80 give VERIFY.2 = "1 80",
  // and VERIFY.0 is 2.
  putstem(variables, "VERIFY", {"OFF", number(file.verifystart) + " " + number(file.verifyend)});
  return rc::kOk;
}

int extractvershift(Editor&, FileBlock& file, std::string_view, int&, VariableStore& variables) {
  putstem(variables, "VERSHIFT", {number(file.vershift)});
  return rc::kOk;
}

int extractwrap(Editor&, FileBlock& file, std::string_view, int&, VariableStore& variables) {
  putstem(variables, "WRAP", {onoff(file.wrap)});
  return rc::kOk;
}

int extractzone(Editor&, FileBlock& file, std::string_view, int&, VariableStore& variables) {
  putstem(variables, "ZONE", {number(file.zoneleft), number(file.zoneright)});
  return rc::kOk;
}

}  // namespace ostrel
