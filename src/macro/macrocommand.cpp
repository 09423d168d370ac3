#include "macro/macrocommand.h"

#include <memory>
#include <optional>

#include "command/dispatcher.h"
#include "core/commandnames.h"
#include "core/returncodes.h"
#include "core/stringedits.h"
#include "core/words.h"
#include "files/filenames.h"
#include "files/filesearch.h"
#include "files/ioblock.h"
#include "devices/messagedevices.h"
#include "devices/messages.h"
#include "core/editor.h"
#include "core/keptvalue.h"
#include "macro/macroconsole.h"
#include "macro/profile.h"
#include "macro/rexxmacro.h"
#include "macro/trust.h"

namespace ostrel {

namespace {

// Opens the macro file for reading; -1 with the message when it cannot be.
int openmacro(Editor& editor, const std::string& path, std::unique_ptr<IoBlock>& block, Message& message) {
  if (ioalloc(editor, block, path) != io::kGood) {
    message = "Out of memory in ";
    message += path;
    return rc::kMacroNotFound;
  }
  ioopenin(*block);
  if (block->status != io::kGood) {
    message = iostatustext(block->status, path);
    iofree(block);
    return rc::kMacroNotFound;
  }
  return rc::kOk;
}

bool readfailed(const IoBlock& block) { return block.status != io::kGood && !block.endoffile; }

bool blank(char c) { return c == ' ' || c == '\t'; }

// The next blank-separated word of the text from at, at left behind it.
std::string_view wordat(std::string_view text, std::size_t& at) {
  while (at < text.size() && blank(text[at])) ++at;
  const std::size_t start = at;
  while (at < text.size() && !blank(text[at])) ++at;
  return text.substr(start, at - start);
}

// The file name of a path: what follows its last "/".
std::string_view basename(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// A "#!" line that names a REXX interpreter, itself or through env
// ("#!/usr/bin/regina", "#!/usr/bin/env rexx").
bool namesrexx(std::string_view first) {
  std::size_t at = 2;
  std::string_view program = basename(wordat(first, at));
  if (program == "env") {
    do {
      program = basename(wordat(first, at));
    } while (!program.empty() && program.front() == '-');
  }
  return program == "regina" || program == "rexx";
}

// A REXX program begins with a comment, which may be indented (Regina's
// own examples are), or with a "#!" line that names a REXX interpreter, as
// a program that runs on its own does.
bool rexxfirstline(std::string_view first) {
  if (first.substr(0, 2) == "#!") return namesrexx(first);
  std::size_t at = 0;
  while (at < first.size() && blank(first[at])) ++at;
  return first.substr(at, 2) == "/*";
}

// 1 for a REXX program, 0 for a plain macro, -1 with the message when the
// first line cannot be read.
int isrexx(Editor& editor, const std::string& path, Message& message) {
  std::unique_ptr<IoBlock> block;
  if (openmacro(editor, path, block, message) != rc::kOk) return -1;
  const std::optional<std::string_view> first = ioreadline(*block);
  int answer = first && rexxfirstline(*first) ? 1 : 0;
  if (!first && readfailed(*block)) {
    // The file layer's own text: the input-error text with the system's reason.
    message = block->text;
    answer = -1;
  }
  ioclose(*block);
  iofree(block);
  return answer;
}

// A failing command does not end the macro: its line is posted and the next one is read. The
// result stays kOk unless the file cannot be opened or read. The loop also ends once a command
// leaves current null.
int runplain(Editor& editor, const std::string& path, std::string_view name, FileBlock*& current,
             Message& message) {
  std::unique_ptr<IoBlock> block;
  if (openmacro(editor, path, block, message) != rc::kOk) return rc::kMacroNotFound;
  int result = rc::kOk;
  while (current != nullptr) {
    // Set anew for each line, since a nested plain macro switches console mode off as it ends.
    editor.settings.consolemode = editor.settings.msgimmediate;
    const std::optional<std::string_view> read = ioreadline(*block);
    if (!read) {
      if (readfailed(*block)) {
        message = "Unable to read macro: ";
        message += name;
        result = rc::kMacroNotFound;
      }
      break;
    }
    std::string line(read->substr(0, kCommandMax));
    int32_t kepttabs = 0;
    expandtabs(line, kepttabs);
    rtrim(line);
    ltrim(line);
    const std::string posted = line;
    if (rc::iserror(docommand(editor, current, line, Origin::PlainMacro))) postinfo(editor, posted);
  }
  ioclose(*block);
  iofree(block);
  endmacroconsole(editor, editor.messages.consolelines > 0 && editor.settings.pause);
  return result;
}

// Only the REXX branch gets text and position; a plain macro receives no arguments.
int runmacrofile(Editor& editor, const std::string& path, std::string_view name, std::string_view text,
                 int position, FileBlock*& current, Message& message) {
  const int kind = isrexx(editor, path, message);
  if (kind < 0) return rc::kMacroNotFound;
  if (kind == 1) {
    return runrexx(editor, path, text, position, current, message);
  }
  return runplain(editor, path, name, current, message);
}

}  // namespace

int runmacroat(Editor& editor, const std::string& path, std::string_view name, std::string_view text,
               int position, FileBlock*& current, Message& message) {
  // Counts one MACRO command in progress for as long as it runs.
  KeptValue<int16_t> depth(editor.macro.depth, static_cast<int16_t>(editor.macro.depth + 1));
  if (editor.macro.depth > kMacroDepthMax) {
    message = "Maximum macro nesting depth exceeded";
    return rc::kNesting;
  }
  return runmacrofile(editor, path, name, text, position, current, message);
}

int runmacro(Editor& editor, std::string_view text, int& position, FileBlock*& current, Message& message) {
  if (editor.macro.depth >= kMacroDepthMax) {
    message = "Maximum macro nesting depth exceeded";
    return rc::kNesting;
  }
  std::string name = nextword(text, position);
  if (name.empty()) {
    message = "No macro name supplied";
    return rc::kMacroNotFound;
  }
  if (const int result = checkname(editor, name, message); result != rc::kOk) return rc::kMacroNotFound;
  const std::string typed = name;
  std::string found;
  MacroPlace place = MacroPlace::None;
  if (findmacro(editor, found, name, message, &place) != 0) {
    message = unknowncommand(typed);
    return rc::kMacroNotFound;
  }
  // A macro found by its bare name where someone else may have put it runs
  // only once the user trusts it; named with a directory it runs as asked.
  std::string resolved;
  if (mayhavebeenplanted(place, found) && trustplanted(editor, found, resolved) != TrustVerdict::Trusted) {
    message = "Untrusted macro not run: ";
    message += resolved.empty() ? found : resolved;
    return rc::kMacroNotFound;
  }
  return runmacroat(editor, found, typed, text, position, current, message);
}

void installmacros(Editor& editor) {
  editor.macro.runmacro = &runmacro;
  editor.macro.runprofileforfile = &runprofileforfile;
}

}  // namespace ostrel
