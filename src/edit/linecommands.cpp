/*
 * Carries out whole-line edits on the current file, leaving the work on the line records to the
 * functions it calls. DELETE tests for READONLY before it reads its target, while RECOVER and ADD
 * read their count first, so a bad count is reported even for a READONLY file. Those two also
 * share one rule for where lines go in. The file's change count is raised only after lines were
 * really removed or inserted.
 */
#include "edit/linecommands.h"

#include <string>

#include "targets/targets.h"
#include "core/counts.h"
#include "core/editor.h"
#include "core/returncodes.h"
#include "devices/messages.h"
#include "edit/blanklines.h"
#include "edit/readonly.h"
#include "store/fileblock.h"
#include "store/linerecord.h"
#include "store/linestore.h"

namespace ostrel {

namespace {

constexpr int kFewerRecovered = 3;
constexpr int kAddFailed = 104;

bool isempty(const FileBlock& file) { return file.topoffile->next == file.endoffile; }

// Where lines are added or brought back: after the current line, or after
// the last line when End-of-File is current.
LineRecord* insertionpoint(const FileBlock& file) {
  // End-of-File has to stay last, so nothing may follow it. In an empty file its predecessor is
  // Top-of-File, and the lines land between the two.
  return file.currentline == file.endoffile ? file.endoffile->previous : file.currentline;
}

std::string recoveredtext(int count) {
  return std::to_string(count) + " line" + (count == 1 ? "" : "s") + " recovered.";
}

}  // namespace

int deletecommand(Editor& editor, std::string_view text, int& position, FileBlock*& current,
                  Message& message) {
  FileBlock& file = *current;
  if (refusereadonly(file, message)) return kReadOnlyRc;
  LineRecord* stop = nullptr;
  if (const int code = gettarget(text, position, file, file.currentline, stop, false, message); code != rc::kOk) {
    return code;
  }
  // The line store passes over a Top-of-File current line and moves every
  // reference to a deleted line (the current line among them) onto the stop.
  LineRecord* first = file.currentline == file.topoffile ? file.topoffile->next : file.currentline;
  // Nothing lies between the two when Top-of-File is current and the target is the first line, or
  // when the file is empty; the command still ends with 0.
  if (first != stop && first != file.endoffile) {
    deletelines(file, first, stop);
    // One change for the whole range, however many lines went.
    file.countchange();
  }
  if (isempty(file)) posterror(editor, "Warning: file is empty");
  return rc::kOk;
}

int recovercommand(Editor& editor, std::string_view text, int& position, FileBlock*& current,
                   Message& message) {
  FileBlock& file = *current;
  int count = 1;
  if (const int code = getcount(count, text, position, message); code != rc::kOk) return code;
  if (count <= 0) {
    message = "Invalid operand";
    return rc::kInvalid;
  }
  if (refusereadonly(file, message)) return kReadOnlyRc;
  const int recovered = recoverlines(file, insertionpoint(file), count);
  if (recovered > 0) file.countchange();
  // A shortfall keeps what came back: RECOVER 5 with 3 lines kept inserts 3, counts one change,
  // and returns 3 with "3 lines recovered."
  if (recovered < count) {
    message = recoveredtext(recovered);
    return kFewerRecovered;
  }
  postinfo(editor, recoveredtext(recovered));
  return rc::kOk;
}

int addcommand(Editor&, std::string_view text, int& position, FileBlock*& current, Message& message) {
  FileBlock& file = *current;
  int count = 1;
  if (const int code = getcount(count, text, position, message); code != rc::kOk) return code;
  if (refusereadonly(file, message)) return kReadOnlyRc;
  LineRecord* first = nullptr;
  const int added = addblanklines(file, insertionpoint(file), count, first);
  // Unlike DELETE and RECOVER, each line counts as its own change: ADD 3 raises the count three
  // times, and a partial add counts the lines it managed.
  for (int line = 0; line < added; ++line) file.countchange();
  if (first != nullptr && file.currentline == file.topoffile) file.currentline = first;
  if (added < count) {
    message = "Unable to add line to file";
    return kAddFailed;
  }
  return rc::kOk;
}

}  // namespace ostrel
