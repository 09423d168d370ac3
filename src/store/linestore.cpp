/*
 * Every change here is made on a doubly linked list that runs from the Top-of-File record to the
 * End-of-File record, neither of which is replaced or deleted. A text is trimmed, copied into a
 * record from the editor's pool and linked in; the numbering, the undo journal and the turn log
 * are then told of it. Before a record is freed or leaves the file, fixrefs moves whatever still
 * points at it. Deleted lines go to the front of one recover list kept by the editor, and
 * recoverlines takes them from there. A reorder is two calls, gatherlines and then relinklines.
 * The check routines at the end only read.
 */
#include "store/linestore.h"

#include <cstdio>

#include "devices/messages.h"
#include "core/editor.h"
#include "core/fatal.h"
#include "core/textcolumns.h"
#include "core/trymake.h"
#include "store/fileblock.h"
#include "store/journal.h"
#include "store/linenumbers.h"
#include "store/pieces.h"
#include "store/prefixstore.h"
#include "store/turnlog.h"

namespace ostrel {

// The pool is made with the first record. A null result has one message for all its causes: no
// pool, no memory, or a text longer than a record holds.
LineRecord* makeline(Editor& editor, std::string_view text, const LineForm& form, std::size_t indent) {
  if (!editor.linepool) editor.linepool = trymake<LinePool>();
  LineRecord* record = editor.linepool ? editor.linepool->make(text, form, indent) : nullptr;
  if (record == nullptr) posterror(editor, "Out of memory. Unable to add line to file");
  return record;
}

void freeline(Editor& editor, LineRecord* record) {
  if (record != nullptr) editor.linepool->release(record);
}

void abandonlines(Editor& editor) {
  if (editor.linepool) editor.linepool->abandon();
}

void cuttrailingblanks(std::string& text) {
  // For "ab  " the last character kept is at 1 and the cut starts at 2. A text of blanks only
  // gives npos and is emptied. Tabs are not cut.
  const auto end = text.find_last_not_of(' ');
  text.erase(end == std::string::npos ? 0 : end + 1);
}

namespace {

LineRecord* makeandlink(FileBlock& file, LineRecord* position, std::string_view text, const LineForm& form,
                        std::size_t indent = 0) {
  LineRecord* record = makeline(file.editor, text, form, indent);
  // Nothing has been linked yet, so a failure leaves the file as it was.
  if (record == nullptr) return nullptr;
  linkline(file, position, record);
  return record;
}

}  // namespace

LineRecord* addline(FileBlock& file, LineRecord* position, std::string& text) {
  // The two cases end differently: an empty text is stored as one blank, but a text of blanks only
  // is cut to length 0 and stored that way.
  if (text.empty()) {
    text.assign(1, ' ');
  } else {
    cuttrailingblanks(text);
  }
  return makeandlink(file, position, text, LineForm{});
}

LineRecord* addline(FileBlock& file, LineRecord* position, std::string_view text, const LineForm& form,
                    std::size_t indent) {
  // An empty text with an indent of 4 does not stop here: it goes to the cut below, where the
  // indent is dropped too, so the line is stored with length 0. Only a Joined piece keeps such
  // blanks.
  if (text.empty() && indent == 0) {
    text = " ";
  } else if (form.linebreak != LineBreak::Joined) {  // a piece's last blanks are inside its line
    const auto end = text.find_last_not_of(' ');
    text = text.substr(0, end == std::string_view::npos ? 0 : end + 1);
    if (text.empty()) indent = 0;  // blanks only: an empty text
  }
  return makeandlink(file, position, text, form, indent);
}

void linkline(FileBlock& file, LineRecord* position, LineRecord* record) {
  // Stepping back one record keeps End-of-File last in the list.
  if (position == file.endoffile) position = position->previous;
  record->previous = position;
  record->next = position->next;
  if (position->next != nullptr) position->next->previous = record;
  position->next = record;
  if (ispiece(record)) file.haspieces = true;
  numberadded(file, record);
  journaladded(file, record);
  turnadded(file, record);
}

// The caller's text is itself cut, and line is moved to the new record, so a caller must go on
// with line and drop other copies of the old pointer. The two sentinels are left alone with code
// 0.
int replaceline(FileBlock& file, std::string& text, LineRecord*& line, Message& message,
                const LineForm* newform) {
  LineRecord* old = line;
  if (old == file.topoffile || old == file.endoffile) return 0;
  // For a form taken from the old record, raw is a view into that record's own memory. The old
  // record must therefore stay alive until makeline has copied the bytes.
  LineForm form = newform != nullptr ? *newform : old->form();
  // The blanks at the end of a piece that the next piece follows are inside the line on disk.
  if (form.linebreak != LineBreak::Joined) cuttrailingblanks(text);
  if (text.empty()) text.assign(1, ' ');
  // A changed line keeps the bytes it was read as: what of its text did not change is
  // written as those bytes. Only a line that had them keeps them, so no line grows.
  if (newform == nullptr && form.hasraw && text != old->text()) form.changed = true;
  if (!form.hasraw) form.raw = {};
  // Set ahead of both ways of storing the text, since either may turn the line into a piece.
  if (form.linebreak == LineBreak::Joined || form.continues) file.haspieces = true;
  // With undo on, the old text would be kept whole: written over in place
  // instead, the record keeps its memory and the journal the bytes that differ.
  if (journalling(file) && journalrewrite(file, old, text, form)) {
    turnreplaced(file, old);
    return 0;
  }
  LineRecord* record = makeline(file.editor, text, form);
  // The new record is made before any link is touched, so code 4 leaves the old line in place and
  // readable.
  if (record == nullptr) {
    message = "Out of memory. Unable to replace line in file";
    return 4;
  }
  record->previous = old->previous;
  record->next = old->next;
  numberreplaced(file, old, record);
  if (old->previous != nullptr) old->previous->next = record;
  if (old->next != nullptr) old->next->previous = record;
  // Marks follow to the new record as well, because the line lives on; deletelines clears them
  // instead.
  fixrefs(file, old, record, record);
  // The old record now belongs to the journal, which needs it for undo, or is freed at once.
  // Nothing may read it after that.
  if (journalling(file)) {
    journalreplaced(file, old, record);
  } else {
    freeline(file.editor, old);
  }
  line = record;
  turnreplaced(file, record);
  return 0;
}

// stop must be a record that comes after first; End-of-File as stop deletes to the end of the
// file. Top-of-File as first is skipped, and an empty run changes nothing.
void deletelines(FileBlock& file, LineRecord* first, LineRecord* stop) {
  if (first == file.topoffile) first = first->next;
  if (first == file.endoffile || first == stop || first == nullptr) return;
  LineRecord* last = stop->previous;
  // The number and the count are taken while the run is still linked, since deleted lines have
  // none afterwards.
  const int32_t at = file.turnlog ? linenumber(file, first) : 0;
  const std::size_t count = static_cast<std::size_t>(numberdeleting(file, first, last));
  turndeleted(file, at, static_cast<int32_t>(count));
  // first keeps its previous: the journal puts the run back after it.
  first->previous->next = stop;
  stop->previous = first->previous;
  const bool journal = journalling(file);
  std::size_t bytes = 0;
  for (LineRecord* record = first;; record = record->next) {
    fixrefs(file, record, stop, nullptr);
    if (journal) bytes += sizeof(LineRecord) + record->length + 1;
    if (record == last) break;
  }

  Editor& editor = file.editor;
  LineRecord* head = first;
  LineRecord* tail = last;
  if (journal) {
    // The journal keeps the run as it is; the recover list gets copies of
    // the lines it would keep.
    journaldeleted(file, first, last, count, bytes);
    // Without a journal the deleted records themselves go to the recover list. With one they stay
    // with the journal, so a separate chain is built here, from the first kRecoverMax lines at
    // most.
    head = tail = nullptr;
    int copied = 0;
    for (LineRecord* record = first; copied < kRecoverMax; record = record->next, ++copied) {
      // Only the text is copied, so the copy has the default form and no raw bytes.
      LineRecord* copy = makeline(editor, record->text());
      // Running out of memory only shortens what can be recovered: the deletion stands, and the
      // copies already made are used.
      if (copy == nullptr) break;
      copy->previous = tail;
      if (tail != nullptr) tail->next = copy;
      if (head == nullptr) head = copy;
      tail = copy;
      if (record == last) break;
    }
    if (head == nullptr) return;
  }
  // The run goes in front of what earlier deletions left, so the latest deletion is recovered
  // first.
  head->previous = nullptr;
  tail->next = editor.recoverhead;
  if (editor.recoverhead != nullptr) editor.recoverhead->previous = tail;
  editor.recoverhead = head;

  LineRecord* keep = editor.recoverhead;
  // kept starts at 1 because the head already counts. If the limit is 10 and 3 lines join a list
  // of 9, keep stops at the tenth and the last 2 are freed.
  for (int kept = 1; kept < kRecoverMax && keep->next != nullptr; ++kept) keep = keep->next;
  LineRecord* drop = keep->next;
  keep->next = nullptr;
  while (drop != nullptr) {
    // Read before the record is freed, as its link goes with it.
    LineRecord* following = drop->next;
    freeline(editor, drop);
    drop = following;
  }
}

void renumber(FileBlock& file, LineRecord* line) { numberfrom(file, line); }

GatheredRun gatherlines(FileBlock& file, LineRecord* first, std::span<LineRecord*> lines) {
  GatheredRun run;
  run.before = first->previous;
  // Must come before the loop, whose stamps take the place of the numbers.
  run.numbers = numbersaround(file, run.before);
  LineRecord* line = first;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    lines[i] = line;
    stampindex(line, static_cast<uint32_t>(i));
    line = line->next;
  }
  run.after = line;
  return run;
}

bool relinklines(FileBlock& file, const GatheredRun& run, std::span<LineRecord* const> order) {
  turnreordered(file, run.before, order);  // reads before's number, which gathering counted
  uint32_t* oldplaces = nullptr;
  if (journalling(file)) {
    oldplaces = journalreordering(file, run.before, run.after, order.size());
    // The lines must be linked even so: until linkinorder runs they carry indexes, not numbers.
    // The journal is then started afresh, as it has no step for this change.
    if (oldplaces == nullptr) {
      linkinorder(file, run.numbers, run.before, run.after, order, nullptr);
      startjournal(file);
      return false;
    }
  }
  linkinorder(file, run.numbers, run.before, run.after, order, oldplaces);
  return true;
}

// Moves the records themselves, so no memory is needed and nothing can fail. The result is below
// count when the list runs out.
int recoverlines(FileBlock& file, LineRecord* position, int count) {
  Editor& editor = file.editor;
  if (position == file.endoffile) position = position->previous;
  LineRecord* after = position;
  int recovered = 0;
  for (; recovered < count && editor.recoverhead != nullptr; ++recovered) {
    LineRecord* record = editor.recoverhead;
    // The list's head moves on before the record's next link is overwritten below.
    editor.recoverhead = record->next;
    if (editor.recoverhead != nullptr) editor.recoverhead->previous = nullptr;
    record->previous = after;
    record->next = after->next;
    after->next->previous = record;
    after->next = record;
    // Moving the insertion point along keeps the lines in the list's order instead of reversing
    // them.
    after = record;
    numberadded(file, record);
    journaladded(file, record);
    turnadded(file, record);
  }
  return recovered;
}

// A file always needs a current line, so replacement must be a record in the list. newmark may be
// null, which clears marks and prefix entries.
void fixrefs(FileBlock& file, LineRecord* old, LineRecord* replacement, LineRecord* newmark) {
  if (file.currentline == old) file.currentline = replacement;
  for (ScreenLink* screen = file.screenchain; screen != nullptr; screen = screen->nextsamefile) {
    if (screen->view.currentline == old) screen->view.currentline = replacement;
  }
  for (LineRecord*& mark : file.marks) {
    if (mark == old) mark = newmark;
  }
  // The queue of prefix commands being run holds lines too: an operation
  // that replaces or deletes lines must not leave a later entry on a freed
  // record. Outside a run the queue is empty.
  if (file.prefixstorage) {
    for (PendingEntry& entry : file.prefixstorage->entries) {
      if (entry.firstline == old) entry.firstline = newmark;
      if (entry.secondline == old) entry.secondline = newmark;
      if (entry.destline == old) entry.destline = newmark;
    }
  }
}

void assignstring(std::string& buffer, const LineRecord* record) {
  if (record == nullptr) internalfailure("Null pointer in assignstring\n", stdout);
  buffer.assign(record->text());
}

namespace {

// Only the bytes a to z change, so the bytes of a multibyte UTF-8 character pass through
// untouched.
void uppercase(std::string& text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
}

// overlayline for UTF-8 text, by columns: the typed text covers the columns
// [first, end); every character of the line that touches them is replaced
// whole (a wide character half inside gives a blank for its other half), and
// nothing else of the line changes. TRUNC counts columns, and a typed wide
// character that TRUNC would cut is left out with what follows it.
int overlaycolumns(std::string_view typed, int first, int end, FileBlock& file, LineRecord*& line,
                   int& truncations, Message& message) {
  const Encoding encoding = file.encoding;
  std::string text;
  assignstring(text, line);
  const int typedend = end;
  if (end > file.trunc) end = file.trunc;
  const std::size_t kept = first >= end ? 0 : fitbytes(typed, end - first, encoding);
  // Tested before anything is changed, so a refused field leaves both the line and the truncation
  // count alone. Typed blanks that do not fit are no loss and do not count.
  if (typed.substr(kept).find_first_not_of(' ') != std::string_view::npos && refusepiececut(line, message)) {
    return kPieceCutRc;
  }
  if (first >= end) {
    ++truncations;
    return 0;
  }
  if (typed.substr(kept).find_first_not_of(' ') != std::string_view::npos) ++truncations;
  const std::string_view piece = typed.substr(0, kept);
  const int piecewidth = std::min(textwidth(piece, encoding), typedend - first);
  // Padding gives the line a character at every column of the field, also when it was shorter.
  padright(text, end, encoding);
  const ByteRange range = outerrange(text, first, end, encoding);
  // lead and tail are the columns where the replaced characters really begin and end. If a wide
  // character covers columns 4 and 5 and first is 5, lead is 4 and one blank goes in before the
  // typed text.
  const int lead = columnof(text, range.begin, encoding);
  const int tail = columnof(text, range.end, encoding);
  std::string result = text.substr(0, range.begin);
  result.append(static_cast<std::size_t>(std::max(first - lead, 0)), ' ');
  result += piece;
  // Fills the rest of the field: from 5 to 10 with typed text 3 columns wide, 2 blanks follow.
  result.append(static_cast<std::size_t>(std::max(end - first - piecewidth, 0)), ' ');
  result.append(static_cast<std::size_t>(std::max(tail - end, 0)), ' ');
  result.append(text, range.end, std::string::npos);
  if (!file.casemixed) uppercase(result);
  return replaceline(file, result, line, message);
}

}  // namespace

int overlayline(std::string_view typed, int first, int end, FileBlock& file, LineRecord*& line,
                int& truncations, Message& message) {
  if (line == file.topoffile || line == file.endoffile || first >= end) return 0;
  std::string text;
  assignstring(text, line);
  // When the encoding is not UTF-8, or both texts are ASCII, one byte is taken as one column and
  // the plain byte loop below will do.
  if (isutf8(file.encoding) && !(isascii(typed) && isascii(text))) {
    return overlaycolumns(typed, first, end, file, line, truncations, message);
  }
  // With TRUNC at 72 and a field from 70 to 80, room is 2: of "abcd" the line takes "ab", and the
  // lost "cd" counts as one truncation.
  if (end > file.trunc) end = file.trunc;
  // Typed text that TRUNC would cut off a piece of a longer line would be lost from its middle.
  const std::size_t room = static_cast<std::size_t>(std::max(end - first, 0));
  if (typed.size() > room && typed.substr(room).find_first_not_of(' ') != std::string_view::npos &&
      refusepiececut(line, message)) {
    return kPieceCutRc;
  }
  // first was below end on entry, so here TRUNC lies at or before the field's start: nothing can
  // be stored, and the line stays as it is.
  if (first >= end) {
    ++truncations;
    return 0;
  }
  if (text.size() < static_cast<std::size_t>(end)) text.resize(static_cast<std::size_t>(end), ' ');
  std::size_t used = 0;
  for (int column = first; column < end && used < typed.size(); ++column, ++used) {
    text[static_cast<std::size_t>(column)] = typed[used];
  }
  if (typed.substr(used).find_first_not_of(' ') != std::string_view::npos) ++truncations;
  // The whole line is folded, not just the typed columns.
  if (!file.casemixed) {
    for (char& c : text) {
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
  }
  return replaceline(file, text, line, message);
}

namespace {

// Compares addresses only and never reads through line, so it can be asked about a pointer whose
// record is already gone.
bool inlist(const FileBlock& file, const LineRecord* line) {
  for (const LineRecord* r = file.topoffile; r != nullptr; r = r->next) {
    if (r == line) return true;
  }
  return false;
}

}  // namespace

// The order of the checks matters: inlist walks the next links to their end, so the links are
// proved before any reference is looked up.
std::string checkfile(const FileBlock& file) {
  const LineRecord* top = file.topoffile;
  if (top == nullptr || file.endoffile == nullptr) return "a sentinel is missing";
  if (top->previous != nullptr) return "Top-of-File has a predecessor";
  if (top->text() != " " || file.endoffile->text() != " ") return "a sentinel's text changed";
  if (file.endoffile->next != nullptr) return "End-of-File has a successor";
  const LineRecord* previous = top;
  int32_t number = 1;
  for (const LineRecord* r = top->next; r != nullptr; previous = r, r = r->next, ++number) {
    // This also ends the walk if the list loops, since a record reached a second time comes from a
    // different predecessor than its previous link names.
    if (r->previous != previous) return "line " + std::to_string(number) + " has a wrong previous link";
    if (r->next == nullptr && r != file.endoffile) return "the list does not end at End-of-File";
  }
  if (std::string numbers = checknumbers(file); !numbers.empty()) return numbers;
  if (!inlist(file, file.currentline)) return "the current line is not in the file";
  for (const ScreenLink* s = file.screenchain; s != nullptr; s = s->nextsamefile) {
    if (s->file != &file) return "a screen in the chain shows another file";
    if (s->view.currentline != nullptr && !inlist(file, s->view.currentline)) {
      return "a screen's current line is not in the file";
    }
  }
  for (std::size_t slot = 0; slot < file.marks.size(); ++slot) {
    if (file.marks[slot] != nullptr && !inlist(file, file.marks[slot])) {
      return "mark slot " + std::to_string(slot) + " is not in the file";
    }
  }
  return {};
}

std::string checkrecoverlist(const Editor& editor) {
  int count = 0;
  const LineRecord* previous = nullptr;
  for (const LineRecord* r = editor.recoverhead; r != nullptr; previous = r, r = r->next) {
    // Stopping at the limit also ends the walk over a list that loops.
    if (++count > kRecoverMax) return "the recover list holds more than 10 lines";
    if (previous == nullptr && r->previous != nullptr) return "the recover list's head has a predecessor";
  }
  return {};
}

}  // namespace ostrel
