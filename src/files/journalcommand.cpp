/*
 * Lists, recovers and discards recovery journals, and switches journalling on or off. An empty
 * editor.files.recoverdir is the shared sign that journalling is off; SET JOURNAL changes it and
 * then brings the files in the ring into line. Recovery has no replay code here: it leaves the
 * answer R in editor.files.recoveranswer and runs the EDIT command, so the journal is replayed as
 * part of opening the file. That is why a file already in the ring is refused.
 */
#include "files/journalcommand.h"

#include <unistd.h>

#include <ctime>
#include <string>

#include "core/editor.h"
#include "core/returncodes.h"
#include "core/words.h"
#include "devices/messages.h"
#include "files/editcommand.h"
#include "files/recoveryjournal.h"
#include "store/fileblock.h"
#include "store/filering.h"
#include "store/turnlog.h"

namespace ostrel {

namespace {

void listjournals(Editor& editor) {
  const std::vector<FoundJournal> found = findjournals(editor, {});
  if (found.empty()) {
    postinfo(editor, "No unsaved changes to recover");
    return;
  }
  for (const FoundJournal& journal : found) {
    if (!journal.readable) {
      postinfo(editor, journal.journal + ": " + journal.problem);
      continue;
    }
    // A readable journal can still have a problem behind its good turns, shown as in "3 turns,
    // then cut short".
    postinfo(editor, journal.header.path + " " + journaltime(journal.written) + " " + std::to_string(journal.turns) +
                         (journal.turns == 1 ? " turn" : " turns") +
                         (journal.problem.empty() ? std::string() : ", then " + journal.problem));
  }
}

// The rest of the command as the file's name.
std::string restofline(std::string_view text, int position) {
  // substr throws when it starts past the end, so the position is held to the text's size. From
  // position 7 in "RECOVER  my file.txt " the result is "my file.txt": blanks inside the name
  // stay, those around it go.
  std::string_view rest = text.substr(static_cast<std::size_t>(std::min<int>(position, static_cast<int>(text.size()))));
  const auto first = rest.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  rest.remove_prefix(first);
  const auto last = rest.find_last_not_of(' ');
  return std::string(rest.substr(0, last + 1));
}

}  // namespace

int journalcommand(Editor& editor, std::string_view text, int& position, FileBlock*& current, Message& message) {
  const std::string word = upcased(nextword(text, position));
  if (word.empty() || word == "LIST") {
    listjournals(editor);
    return rc::kOk;
  }
  if (word != "RECOVER" && word != "DISCARD") {
    message = "Invalid operand: " + word;
    return rc::kInvalid;
  }
  const std::string name = restofline(text, position);
  if (name.empty()) {
    message = "No file name supplied";
    return rc::kInvalid;
  }
  if (editor.files.recoverdir.empty()) {
    message = "No journals are kept (SET JOURNAL OFF)";
    return rc::kNotFound;
  }
  const std::vector<FoundJournal> found = findjournals(editor, journalpath(name));
  if (found.empty()) {
    message = "No unsaved changes of " + name + " were found";
    return rc::kNotFound;
  }
  if (word == "DISCARD") {
    for (const FoundJournal& journal : found) ::unlink(journal.journal.c_str());
    postinfo(editor, "The unsaved changes of " + name + " were discarded");
    return rc::kOk;
  }
  if (findfile(editor, name) != nullptr) {
    message = name + " is in the ring: QUIT it first, then recover";
    return rc::kChanged;
  }
  // Opened as EDIT opens it, with R answered.
  editor.files.recoveranswer = 'R';
  // The EDIT text is the name alone, so it is scanned from 0 with a position of its own.
  std::string edit = name;
  int at = 0;
  const int result = editcommand(editor, edit, at, current, message);
  // Cleared again in case the open ended before the answer was taken; a left-over R would answer
  // for the next file opened.
  editor.files.recoveranswer = 0;
  return result;
}

int setjournal(Editor& editor, std::string_view text, int& position, FileBlock*&, Message& message) {
  const std::string word = nextword(text, position);
  if (word != "ON" && word != "OFF") {
    message = word.empty() ? "No JOURNAL value supplied" : "Invalid operand: " + word;
    return rc::kInvalid;
  }
  const bool on = word == "ON";
  // Asking for the state already in force changes nothing, so a second ON does not start recovery
  // again for files that have it.
  if (on == !editor.files.recoverdir.empty()) return rc::kOk;
  editor.files.recoverdir = on ? recoverdirectory() : std::string();
  for (FileBlock* file = editor.ringhead.get(); file != nullptr; file = file->nextfile.get()) {
    if (on) {
      startrecovery(*file);
    } else {
      dropjournal(*file);
      file->turnlog.reset();
    }
  }
  return rc::kOk;
}

int showjournal(Editor& editor, std::string_view, int&, FileBlock*&, Message&) {
  postinfo(editor, editor.files.recoverdir.empty() ? "Journal Off" : "Journal On " + editor.files.recoverdir);
  if (!editor.files.recoverdir.empty()) listjournals(editor);
  return rc::kOk;
}

}  // namespace ostrel
