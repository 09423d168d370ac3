/*
 * Decides what becomes of unsaved changes found for a file, and replays them when asked.
 * offerjournal takes the waiting answer or asks for one and passes R to recoverjournal; when no
 * journal is found, offercopy looks for a newer copy instead. recoverjournal locks and reads the
 * journal, lets samebase choose between the file itself and a new block as the target, and runs
 * the turns through parseturn, fits and applyturn in that order. fits has to come before
 * applyturn, which does not test the lines it decodes.
 */
#include "files/journaloffer.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>

#include "core/editor.h"
#include "devices/messages.h"
#include "files/autosave.h"
#include "files/journalformat.h"
#include "files/loadfile.h"
#include "store/fileblock.h"
#include "store/filering.h"
#include "store/journal.h"
#include "store/linenumbers.h"
#include "store/linerecord.h"
#include "store/linestore.h"
#include "store/turnlog.h"

namespace ostrel {

namespace {

LineForm formof(const DecodedLine& line) {
  return {line.linebreak, line.continues, line.tabindent, line.hasraw, line.raw};
}

// Whether the turn fits a file of size lines and its lines are all there: nothing of a
// turn that does not is applied.
bool fits(const JournalTurn& turn, int64_t size) {
  std::string_view lines = turn.lines;
  DecodedLine line;
  auto takelines = [&](uint64_t count) {
    for (uint64_t i = 0; i < count; ++i) {
      if (!decodeline(lines, line)) return false;
    }
    return true;
  };
  if (turn.whole) return takelines(turn.wholelines) && lines.empty();
  for (const TurnOp& op : turn.ops) {
    const int64_t end = static_cast<int64_t>(op.at) + op.count - 1;
    switch (op.kind) {
      case TurnOp::Insert:
        if (op.at > size + 1 || !takelines(op.count)) return false;
        size += op.count;
        break;
      case TurnOp::Replace:
        if (end > size || !takelines(op.count)) return false;
        break;
      case TurnOp::Delete:
        if (end > size) return false;
        size -= op.count;
        break;
    }
  }
  return lines.empty();
}

// Links each new record behind the one before it, starting from line at - 1, so the lines keep
// their order; for at 1 that is number 0, the place before the first line. The result of
// decodeline is not looked at because the turn must have passed fits. When makeline gives no
// record it returns false, with the earlier lines already linked.
bool insertlines(FileBlock& file, int32_t at, uint64_t count, std::string_view& lines) {
  LineRecord* position = linenumbered(file, at - 1);
  DecodedLine line;
  for (uint64_t i = 0; i < count; ++i) {
    decodeline(lines, line);
    LineRecord* record = makeline(file.editor, line.text, formof(line));
    if (record == nullptr) return false;
    linkline(file, position, record);
    position = record;
  }
  return true;
}

// Carries out a turn that has passed fits. The ops share one view of the encoded lines and consume
// it as they go, so an op finds its own text at the front; changing their order would mix up the
// texts. A whole turn carries no ops, so the loop does nothing after the text has been replaced.
bool applyturn(FileBlock& file, const JournalTurn& turn) {
  std::string_view lines = turn.lines;
  if (turn.whole) {
    deletelines(file, file.topoffile->next, file.endoffile);
    if (!insertlines(file, 1, turn.wholelines, lines)) return false;
  }
  for (const TurnOp& op : turn.ops) {
    switch (op.kind) {
      case TurnOp::Insert:
        if (!insertlines(file, op.at, op.count, lines)) return false;
        break;
      case TurnOp::Replace: {
        LineRecord* record = linenumbered(file, op.at);
        DecodedLine line;
        std::string text;
        Message message;
        for (uint32_t i = 0; i < op.count; ++i) {
          decodeline(lines, line);
          text.assign(line.text);
          const LineForm form = formof(line);
          if (replaceline(file, text, record, message, &form) != 0) return false;
          record = record->next;
        }
        break;
      }
      case TurnOp::Delete: {
        LineRecord* first = linenumbered(file, op.at);
        deletelines(file, first, linenumbered(file, op.at + static_cast<int32_t>(op.count), first));
        break;
      }
    }
  }
  // The recorded line is held to one past the last line: 15 in a file of 10 lines gives 11.
  file.currentline = linenumbered(file, std::min(turn.currentline, file.size() + 1));
  return true;
}

// A name for the recovered text that neither the ring nor the disk holds.
std::string recoveredname(const Editor& editor, const std::string& name) {
  // Tries a.txt.recovered, then a.txt.recovered2, a.txt.recovered3 and so on. lstat does not
  // follow links, so a symbolic link that leads nowhere also counts as taken.
  for (int n = 1;; ++n) {
    std::string candidate = name + ".recovered" + (n > 1 ? std::to_string(n) : std::string());
    struct stat info {};
    if (findfile(editor, candidate) == nullptr && ::lstat(candidate.c_str(), &info) != 0) return candidate;
  }
}

// A new file after the given one holding a copy of its lines, for recovered text that must
// not count as the file's own.
FileBlock* copyfile(Editor& editor, FileBlock& file) {
  FileBlock* current = &file;
  if (newfileblock(editor, current) != 0 || current == &file) return nullptr;
  FileBlock& copy = *current;
  copy.name = recoveredname(editor, file.name);
  copy.lineend = file.lineend;
  copy.encoding = file.encoding;
  // recoveredname has just found no file of this name on disk, so the copy starts as absent
  // instead of taking over the identity of the file it was made from.
  copy.disk.file.state = DiskIdentity::State::Absent;
  LineRecord* position = copy.topoffile;
  for (const LineRecord* line = file.topoffile->next; line != file.endoffile; line = line->next) {
    LineRecord* record = makeline(editor, line->text(), line->form());
    if (record == nullptr) return &copy;
    linkline(copy, position, record);
    position = record;
  }
  startjournal(copy);
  startrecovery(copy);
  copy.currentline = copy.topoffile;
  copy.newlyloaded = true;
  return &copy;
}

std::string turns(std::size_t count) { return std::to_string(count) + (count == 1 ? " turn" : " turns"); }

}  // namespace

// Tells whether the file on disk is still what the journal began with. When the sizes agree and
// both sides have a hash, the hash decides alone, so a file rewritten with the same bytes matches
// despite a new inode or time. Without both hashes the device, the inode and the modification time
// to the nanosecond must agree. Two identities in the same state other than Present match without
// further tests.
bool samebase(const DiskIdentity& began, const DiskIdentity& now) {
  using State = DiskIdentity::State;
  if (began.state != now.state) return false;
  if (began.state != State::Present) return true;
  if (began.size != now.size) return false;
  if (began.hashed && now.hashed) return began.hashlow == now.hashlow && began.hashhigh == now.hashhigh;
  return began.device == now.device && began.inode == now.inode && began.modified.tv_sec == now.modified.tv_sec &&
         began.modified.tv_nsec == now.modified.tv_nsec;
}

std::string recoverquestion(const FileBlock& file, const FoundJournal& journal, bool samefile) {
  std::string question = "Unsaved changes of " + file.name + " from " + journaltime(journal.written) + " (" +
                         turns(journal.turns) + ") were found";
  if (!samefile) question += ", but the file changed since";
  question += samefile ? ": R recover, D discard, K keep and ask again later"
                       : ": R recover into a new file, D discard, K keep and ask again later";
  return question;
}

// Returns the block that received the turns, or null when nothing was replayed. The journal is
// read again under the lock, because it may have changed since it was found. LOCK_NB makes a lock
// held elsewhere fail at once instead of waiting. The lock is released after the journal is
// unlinked, so no other session can lock it under its name in between.
FileBlock* recoverjournal(Editor& editor, FileBlock& file, const FoundJournal& journal) {
  // Held while it is replayed, so that no other session recovers it at the same time.
  const int lock = ::open(journal.journal.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (lock < 0 || ::flock(lock, LOCK_EX | LOCK_NB) != 0) {
    if (lock >= 0) ::close(lock);
    posterror(editor, "The journal of " + file.name + " is in use by another session");
    return nullptr;
  }
  FoundJournal read;
  std::string bytes;
  std::vector<TurnBody> bodies;
  if (!readjournal(journal.journal, read, bytes, bodies, true) || !read.readable) {
    ::close(lock);
    posterror(editor, "The journal of " + file.name + " is " + (read.problem.empty() ? "unreadable" : read.problem) +
                          ": nothing recovered");
    return nullptr;
  }
  const bool same = samebase(read.header.identity, file.disk.file);
  FileBlock* target = same ? &file : copyfile(editor, file);
  if (target == nullptr) {
    ::close(lock);
    posterror(editor, "No memory for file block");
    return nullptr;
  }
  std::size_t recovered = 0;
  // Starts as whatever ended the reading, so a journal that was cut short is reported even when
  // all the turns before the cut are applied.
  std::string stopped = read.problem;
  const std::string label = std::move(editor.undo.label);
  editor.undo.label = "recovered turn";  // what UNDO names each step
  for (const TurnBody& body : bodies) {
    JournalTurn turn;
    if (!parseturn(body, turn) || !fits(turn, target->size())) {
      stopped = "damaged";
      break;
    }
    if (!applyturn(*target, turn)) {
      stopped = "too large for memory";
      break;
    }
    // Closed once per turn, so that UNDO can step back through the recovered turns one at a time.
    closestep(*target);
    target->countchange();
    writejournal(*target);  // the recovered turns are journalled again, as this session's
    ++recovered;
  }
  editor.undo.label = label;
  ::unlink(journal.journal.c_str());
  ::close(lock);
  std::string said = "Recovered " + turns(recovered) + " of unsaved changes";
  if (!same) said += " into " + target->name + " (" + file.name + " changed on disk since they were made)";
  if (!stopped.empty()) said += "; the rest of the journal is " + stopped + " and was not used";
  if (stopped.empty() && same) {
    postinfo(editor, said);
  } else {
    posterror(editor, said);
  }
  return target;
}

// The copy's text in place of the file's, as one change of the file: nothing is written.
void takecopy(Editor& editor, FileBlock& file, const std::string& copy) {
  const std::string label = std::move(editor.undo.label);
  editor.undo.label = "recovered copy";
  deletelines(file, file.topoffile->next, file.endoffile);
  file.currentline = file.topoffile;
  Message message;
  const int result = loadfile(file, copy, 1, kAllLines, message);
  file.currentline = file.topoffile;
  // A single closestep after both the delete and the load keeps them together as one step for
  // UNDO.
  closestep(file);
  file.countchange();
  editor.undo.label = label;
  if (result > 1 && !message.empty()) {
    posterror(editor, message);
  } else {
    postinfo(editor, "Recovered the text of " + copy + ": SAVE writes it to " + file.name);
  }
}

// A copy an autosave or a hang-up left, newer than the file, when no journal is found.
void offercopy(Editor& editor, FileBlock& file, char answer) {
  const StaleCopy copy = stalecopy(file, journalpath(file.name));
  if (copy.path.empty()) return;
  if (answer == 0) {
    // Inside a macro, or with no function set for asking, the answer is K, so nothing is replaced
    // or deleted unasked.
    answer = editor.macro.depth > 0 || !editor.files.askrecover
                 ? 'K'
                 : editor.files.askrecover("An autosave copy of " + file.name + " from " + journaltime(copy.written) +
                                           " (" + copy.path + ") was found: R recover, D discard, K keep and ask "
                                           "again later");
  }
  switch (answer) {
    case 'R':
      takecopy(editor, file, copy.path);
      break;
    case 'D':
      ::unlink(copy.path.c_str());
      postinfo(editor, "The autosave copy " + copy.path + " was discarded");
      break;
    default:
      postinfo(editor, "The autosave copy " + copy.path + " of " + file.name + " is kept");
      break;
  }
}

FileBlock* offerjournal(Editor& editor, FileBlock& file) {
  char answer = editor.files.recoveranswer;
  // Read and cleared at once, so that an answer set ahead, as JOURNAL RECOVER does, serves this
  // file and not the next one opened.
  editor.files.recoveranswer = 0;
  const std::vector<FoundJournal> found =
      editor.files.recoverdir.empty() ? std::vector<FoundJournal>{} : findjournals(editor, journalpath(file.name));
  // With journalling off the list is empty too, so a newer copy is still offered.
  if (found.empty()) {
    offercopy(editor, file, answer);
    return &file;
  }
  const FoundJournal& newest = found.front();
  if (!newest.readable) {
    posterror(editor, "The journal " + newest.journal + " is " + newest.problem + ": it is not used");
    return &file;
  }
  const bool same = samebase(newest.header.identity, file.disk.file);
  if (answer == 0) {
    answer = editor.macro.depth > 0 || !editor.files.askrecover ? 'K'
                                                                 : editor.files.askrecover(recoverquestion(file, newest, same));
  }
  switch (answer) {
    case 'R': {
      FileBlock* recovered = recoverjournal(editor, file, newest);
      // Null means nothing was replayed, so the caller goes on with the file as it was loaded.
      return recovered != nullptr ? recovered : &file;
    }
    case 'D':
      ::unlink(newest.journal.c_str());
      postinfo(editor, "The unsaved changes of " + file.name + " were discarded");
      return &file;
    default:
      postinfo(editor, "Unsaved changes of " + file.name + " are kept: JOURNAL RECOVER " + file.name +
                           " recovers them");
      return &file;
  }
}

}  // namespace ostrel
