#include "files/startupload.h"

#include <sys/stat.h>

#include <cerrno>

#include "files/disktrace.h"
#include "files/journaloffer.h"
#include "files/recoveryjournal.h"
#include "files/keptcopy.h"
#include "files/loadfile.h"
#include "screen/inputhint.h"
#include "devices/messages.h"
#include "core/editor.h"
#include "store/fileblock.h"
#include "store/filering.h"
#include "store/journal.h"

namespace ostrel {

namespace {

// A name that cannot be opened is a new file only when nothing stands under it; a file that
// exists but cannot be read (permissions, a directory) must not pass for an empty new one,
// which a save would then write over.
bool nothingthere(const std::string& name) {
  struct stat info {};
  return ::stat(name.c_str(), &info) != 0 && errno == ENOENT;
}

}  // namespace

WholeLoad loadwholefile(FileBlock& file, Message& message) {
  WholeLoad load;
  // The reading block hashes what it reads: the file's identity on disk costs no second pass.
  DiskTrace trace;
  file.editor.files.readtrace = &trace;
  FileForm form;
  load.result = loadfile(file, file.name, 1, kAllLines, message, &form);
  file.editor.files.readtrace = nullptr;
  file.lineend = form.lineend;
  file.tail = std::move(form.tail);
  file.bom = form.bom;
  file.encoding = form.encoding;
  file.codepage = CodePage::Cp437;
  file.notutf8 = false;
  file.currentline = file.topoffile;
  // What was loaded is where undo begins, and the recovery journal.
  startjournal(file);
  startrecovery(file);
  switch (load.result) {
    case loadresult::kEndOfFile:
    case loadresult::kCountReached:
      load.outcome = LoadOutcome::Loaded;
      break;
    case loadresult::kCannotOpen:
      load.outcome = nothingthere(file.name) ? LoadOutcome::NewFile : LoadOutcome::Unreadable;
      break;
    case loadresult::kNoFit:
    default:
      load.outcome = LoadOutcome::Partial;
      break;
  }
  if (load.outcome == LoadOutcome::Unreadable || load.outcome == LoadOutcome::Partial) file.readonly = true;
  file.disk = DiskWatch{};
  if (load.outcome == LoadOutcome::Loaded) file.disk.file = trace.readidentity();
  if (load.outcome == LoadOutcome::NewFile) {
    file.disk.file.state = DiskIdentity::State::Absent;
    // What is typed into a new file goes in as UTF-8 where the locale is.
    file.encoding = file.editor.devices.utf8locale ? Encoding::Utf8 : Encoding::Bytes;
  }
  if (form.utf8invalid && load.outcome != LoadOutcome::NewFile) {
    // A fallback code page named by the profile reads such a file as its characters.
    const CodePage fallback = file.editor.settings.fallback;
    file.codepage = fallback;
    file.notutf8 = true;
    const std::string shown =
        fallback == CodePage::Cp437 ? std::string("shown byte by byte") : std::string("shown as ") + codepagename(fallback);
    postinfo(file.editor,
             "not valid UTF-8 at line " + std::to_string(form.badline > 0 ? form.badline : file.size() + 1) + ": " + shown);
  }
  // A save in place that never finished left the whole old text in a copy: the file may
  // be old, new or part of each, and the user has to know where the old text is.
  for (const std::string& copy : keptcopies(file.name)) {
    posterror(file.editor, "A save of " + file.name + " was interrupted: its old text is kept in " + copy);
  }
  return load;
}

int loadstartfile(Editor& editor, FileBlock*& current, const std::string& name,
                  const std::function<void(const std::string&)>& showloading) {
  FileBlock* const before = current;
  if (newfileblock(editor, current) != 0 && current == before) return 1;
  FileBlock& file = *current;
  file.name = name;
  if (showloading) showloading(name);
  Message message;
  const WholeLoad load = loadwholefile(file, message);
  const bool newfile = load.outcome == LoadOutcome::NewFile && editor.options.newfilemessage;
  if (newfile) message = "New file";
  if (!message.empty()) posterror(editor, message);
  if (newfile) postinfo(editor, kInputHint);
  if (load.outcome == LoadOutcome::Loaded || load.outcome == LoadOutcome::NewFile) current = offerjournal(editor, file);
  return 0;
}

}  // namespace ostrel
