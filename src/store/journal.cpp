/*
 * Records changes to a file's lines as operations and plays them backward for UNDO and forward for
 * REDO. The journal functions add operations to one open step; closing it moves it to the done
 * steps, and UNDO and REDO pass steps between done and undone. An operation that is played becomes
 * its own reverse, so one record serves both directions. Records taken out of the file belong to
 * the step until it is dropped. A turn runs from beginturn to endturn, and commandbegins marks
 * where commands start, so that a macro can take back one of its own.
 */
#include "store/journal.h"

#include <algorithm>
#include <new>
#include <utility>

#include "core/editor.h"
#include "devices/messages.h"
#include "store/linerecord.h"
#include "store/linenumbers.h"
#include "store/linestore.h"
#include "store/turnlog.h"

namespace ostrel {

namespace {

constexpr std::size_t kMarksKept = 1000;  // commands of one turn a macro can undo one by one
constexpr std::size_t kLabelMax = 120;

// What a record takes in the pool: its header, its text and a NUL, in 8-byte grains.
std::size_t recordsize(const LineRecord* record) {
  // Adding 7 before the division rounds up to the next multiple of 8: 41 bytes count as 48, and 48
  // stay 48.
  return (sizeof(LineRecord) + record->length + 1 + 7) / 8 * 8;
}

// Remembers the line of at most kScreens screens; putview gives a screen beyond that the file's
// current line.
JournalView takeview(const FileBlock& file) {
  JournalView view;
  view.currentline = file.currentline;
  view.columnpointer = file.columnpointer;
  view.marks = file.marks;
  view.cursor = file.homeposition;
  int i = 0;
  for (ScreenLink* screen = file.screenchain; screen != nullptr && i < JournalView::kScreens;
       screen = screen->nextsamefile, ++i) {
    view.screens[static_cast<std::size_t>(i)] = screen;
    view.screenlines[static_cast<std::size_t>(i)] = screen->view.currentline;
  }
  return view;
}

// Call this only once the lines are linked as they were when the view was taken, since the view
// holds pointers to them. A view without a current line leaves the file's own in place, and a
// screen that the view does not know gets the file's current line.
void putview(FileBlock& file, const JournalView& view) {
  if (view.currentline != nullptr) file.currentline = view.currentline;
  file.columnpointer = view.columnpointer;
  file.marks = view.marks;
  file.homeposition = view.cursor;
  for (ScreenLink* screen = file.screenchain; screen != nullptr; screen = screen->nextsamefile) {
    LineRecord* line = file.currentline;
    for (std::size_t i = 0; i < JournalView::kScreens; ++i) {
      if (view.screens[i] == screen && view.screenlines[i] != nullptr) line = view.screenlines[i];
    }
    screen->view.currentline = line;
  }
}

// Frees the records an op holds outside the file.
void freeop(Editor& editor, JournalStep& step, JournalOp& op) {
  // Only these two kinds own records here: a Swapped op those in its range of swaps, an Unlinked
  // op its chain from first to last. The walk stops at last, whose next pointer may still lead to
  // a line in the file.
  if (op.kind == JournalOp::Swapped) {
    for (std::size_t i = op.index; i < op.index + op.count; ++i) freeline(editor, step.swaps[i]);
  } else if (op.kind == JournalOp::Unlinked) {
    LineRecord* record = op.first;
    while (record != nullptr) {
      LineRecord* following = record == op.last ? nullptr : record->next;
      freeline(editor, record);
      record = following;
    }
  }
  op.kind = JournalOp::Linked;  // nothing left to free
}

void freestep(Editor& editor, JournalStep& step) {
  for (JournalOp& op : step.ops) freeop(editor, step, op);
}

// The record outside the file takes the place of the one that stands after
// its previous now, which goes outside in its turn.
LineRecord* swapback(FileBlock& file, LineRecord* out) {
  // A record outside the file keeps its previous pointer, which is how its place is found again.
  // The one going out keeps its own in the same way, so a second call reverses the first.
  LineRecord* in = out->previous->next;
  out->next = in->next;
  numberreplaced(file, in, out);
  in->previous->next = out;
  in->next->previous = out;
  return in;
}

// Undoes the op (backward) or redoes it: the op becomes its own reverse.
void toggle(FileBlock& file, JournalStep& step, JournalOp& op, bool backward) {
  switch (op.kind) {
    // The run keeps its outer pointers when it is cut out, so first->previous still tells the
    // Unlinked case where to put it back. This holds only if operations are replayed in strict
    // order, with the neighbours standing as they did.
    case JournalOp::Linked: {
      LineRecord* before = op.first->previous;
      LineRecord* after = op.last->next;
      before->next = after;
      after->previous = before;
      op.kind = JournalOp::Unlinked;
      break;
    }
    case JournalOp::Unlinked: {
      LineRecord* before = op.first->previous;
      LineRecord* after = before->next;
      before->next = op.first;
      op.last->next = after;
      after->previous = op.last;
      op.kind = JournalOp::Linked;
      break;
    }
    case JournalOp::Swapped: {
      // The same line may have been replaced twice in a row: the last first
      // on the way back.
      const std::size_t end = op.index + op.count;
      // With A replaced by B and then by C, swaps holds A, B. Going back, B takes the place of C,
      // then A that of B, leaving B, C; going forward from the first entry puts B and then C in,
      // and swaps holds A, B again.
      if (backward) {
        for (std::size_t i = end; i-- > op.index;) step.swaps[i] = swapback(file, step.swaps[i]);
      } else {
        for (std::size_t i = op.index; i < end; ++i) step.swaps[i] = swapback(file, step.swaps[i]);
      }
      break;
    }
    case JournalOp::Rewritten:
      step.rewrites.swaprun(op.index, op.count, op.first, op.last, backward);
      break;
    case JournalOp::Reordered:
    case JournalOp::Restored: {
      const std::vector<uint32_t>& places = step.orders[op.index];
      std::vector<LineRecord*> now;
      now.reserve(places.size());
      for (LineRecord* r = op.first->next; r != op.last; r = r->next) now.push_back(r);
      std::vector<LineRecord*> other(places.size());
      if (op.kind == JournalOp::Reordered) {
        for (std::size_t i = 0; i < places.size(); ++i) other[places[i]] = now[i];
      } else {
        for (std::size_t i = 0; i < places.size(); ++i) other[i] = now[places[i]];
      }
      linkinorder(file, kUncounted, op.first, op.last, other, nullptr);  // the replay numbers the file after
      op.kind = op.kind == JournalOp::Reordered ? JournalOp::Restored : JournalOp::Reordered;
      break;
    }
  }
}

void dropundone(Journal& journal) {
  if (journal.undone.empty()) return;
  for (JournalStep& step : journal.undone) {
    freestep(journal.editor, step);
    journal.bytes -= std::min(journal.bytes, step.bytes);
  }
  journal.undone.clear();
  // The saved text can lie among the steps dropped here: saved after 5 steps and taken back to 3,
  // it can no longer be reached, so no count may match it.
  if (journal.savedat > static_cast<long>(journal.done.size())) journal.savedat = -1;
}

void dropoldest(Journal& journal) {
  JournalStep& step = journal.done.front();
  freestep(journal.editor, step);
  journal.bytes -= std::min(journal.bytes, step.bytes);
  journal.done.pop_front();
  // With the oldest step gone every count is one lower: saved at 3 becomes 2. Saved at 0 was the
  // text before that step, which is now out of reach.
  journal.savedat = journal.savedat > 0 ? journal.savedat - 1 : -1;
}

// Limits the number of done steps first, then memory: redo steps go before old undo steps, and the
// newest done step stays even when it alone exceeds the budget. The budget is in MiB, so 2 gives
// 2097152 bytes.
void keeplimits(Journal& journal) {
  const UndoState& undo = journal.editor.undo;
  const std::size_t budget = static_cast<std::size_t>(undo.budgetmib) << 20;
  while (!journal.done.empty() && journal.done.size() > static_cast<std::size_t>(undo.steps)) dropoldest(journal);
  while (journal.bytes > budget && !journal.undone.empty()) dropundone(journal);
  while (journal.bytes > budget && journal.done.size() > 1) dropoldest(journal);
  if (journal.bytes > budget && !journal.toldbudget) {
    journal.toldbudget = true;
    posterror(journal.editor, "The last change is larger than the undo memory: only it can be undone");
  }
}

// The first change of a step: REDO can no longer apply.
JournalStep& openstep(FileBlock& file) {
  Journal& journal = *file.journal;
  if (!journal.opened) {
    journal.opened = true;
    // The view must date from before the change; it is taken here only if beginturn or
    // commandbegins has not done so for this step.
    if (!journal.viewtaken) journal.open.before = takeview(file);
    journal.viewtaken = true;
    journal.open.label = journal.editor.undo.label.empty() ? "typing" : journal.editor.undo.label;
    journal.labelled = true;
    dropundone(journal);
  } else if (!journal.labelled) {
    // Another command of the same turn: the step's name says so.
    journal.labelled = true;
    const std::string& label = journal.editor.undo.label;
    // The length is tested before the name is added, so a label of 119 bytes still takes the next
    // one whole.
    if (journal.open.label.size() < kLabelMax && !label.empty() && label != journal.open.label) {
      journal.open.label += "; ";
      journal.open.label += label;
    }
  }
  return journal.open;
}

// A step taken back or put again is a change, unless it brings the file back
// to its text at the last SAVE or load: then the file counts no change at all,
// since the save and since the autosave (whose copy has nothing to keep that
// the file on disk lacks).
void countundo(FileBlock& file) {
  const Journal& journal = *file.journal;
  // Saved after 3 steps, then 2 more made and both taken back: done holds 3 again and the text is
  // the saved one. An open step would mean changes that this count does not include.
  if (journal.savedat == static_cast<long>(journal.done.size()) && !journal.opened) {
    file.changessincesave = 0;
    file.changessinceautosave = 0;
  } else {
    file.countchange();
  }
}

}  // namespace

Journal::~Journal() {
  if (editor.linepool && editor.linepool->abandoned()) return;  // the records go with the pool
  freestep(editor, open);
  for (JournalStep& step : done) freestep(editor, step);
  for (JournalStep& step : undone) freestep(editor, step);
}

void startjournal(FileBlock& file) {
  file.journal.reset();
  if (!file.editor.undo.on) return;
  file.journal = std::make_unique<Journal>(file.editor);
}

void stopjournal(FileBlock& file) { file.journal.reset(); }

// The record must already be linked, because its previous pointer decides whether it extends the
// last operation. Lines added one after the other so make a single op, but none below mergefloor
// is extended: undomark must be able to cut between commands.
void journaladded(FileBlock& file, LineRecord* record) {
  if (!journalling(file)) return;
  Journal& journal = *file.journal;
  JournalStep& step = openstep(file);
  ++step.lines;
  if (step.ops.size() > journal.mergefloor) {
    JournalOp& last = step.ops.back();
    if (last.kind == JournalOp::Linked && last.last == record->previous) {
      last.last = record;
      ++last.count;
      return;
    }
  }
  step.ops.push_back({record, record, 0, 1, JournalOp::Linked});
  step.bytes += sizeof(JournalOp);
}

// The record that left the file now belongs to the step. The file must have a journal, as it is
// used unchecked. Swaps made in a row share one op, since their entries stand side by side from
// op.index on.
void journalreplaced(FileBlock& file, LineRecord* out, LineRecord*) {
  Journal& journal = *file.journal;
  JournalStep& step = openstep(file);
  ++step.lines;
  step.bytes += sizeof(LineRecord*) + recordsize(out);
  if (step.ops.size() > journal.mergefloor && step.ops.back().kind == JournalOp::Swapped) {
    ++step.ops.back().count;
  } else {
    step.ops.push_back({nullptr, nullptr, step.swaps.size(), 1, JournalOp::Swapped});
    step.bytes += sizeof(JournalOp);
  }
  step.swaps.push_back(out);
}

// Records a change made within the line's own record, which is possible only when old and new take
// the same carved size. On false no op has been added and no step opened, so the redo steps are
// still there.
bool journalrewrite(FileBlock& file, LineRecord* line, std::string_view text, const LineForm& form) {
  const std::size_t bytes = LinePool::recordbytes(text.size(), form.hasraw, form.raw.size());
  if (!LinePool::carved(bytes) || bytes != LinePool::recordbytes(line)) return false;
  alignas(LineRecord) char aside[LinePool::kCarvedLargest];
  LineRecord* made = LinePool::fill(aside, text, form, 0);
  Journal& journal = *file.journal;
  JournalStep& open = journal.open;
  const bool joins = open.ops.size() > journal.mergefloor && open.ops.back().kind == JournalOp::Rewritten;
  const std::size_t had = open.rewrites.bytes();
  if (!open.rewrites.rewrite(line, *made, joins ? open.ops.back().last : line)) return false;
  // Opening the step after the rewrite does no harm to its view, which holds pointers and no text,
  // and the line keeps its address.
  JournalStep& step = openstep(file);
  step.bytes += step.rewrites.bytes() - had;
  ++step.lines;
  if (joins) {
    JournalOp& op = step.ops.back();
    ++op.count;
    op.last = line;
    // Here index is the end of the run in rewrites, so it moves on with every line that joins; for
    // Swapped it is the start.
    op.index = step.rewrites.end();
  } else {
    step.ops.push_back({line, line, step.rewrites.end(), 1, JournalOp::Rewritten});
    step.bytes += sizeof(JournalOp);
  }
  return true;
}

// The chain from first to last passes to the step, which frees it if it is dropped while the lines
// are out of the file.
void journaldeleted(FileBlock& file, LineRecord* first, LineRecord* last, std::size_t count, std::size_t bytes) {
  JournalStep& step = openstep(file);
  step.ops.push_back({first, last, 0, static_cast<uint32_t>(count), JournalOp::Unlinked});
  step.bytes += sizeof(JournalOp) + bytes;
  step.lines += count;
}

// Gives the caller the array of old places to fill in before the step can be replayed, or null
// when memory runs out, in which case no op is recorded. The lines before and after bound the run
// and do not move.
uint32_t* journalreordering(FileBlock& file, LineRecord* before, LineRecord* after, std::size_t count) {
  JournalStep& step = openstep(file);
  try {
    step.orders.emplace_back(count);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
  step.ops.push_back({before, after, step.orders.size() - 1, static_cast<uint32_t>(count), JournalOp::Reordered});
  step.bytes += sizeof(JournalOp) + count * sizeof(uint32_t);
  step.lines += count;
  return step.orders.back().data();
}

void closestep(FileBlock& file) {
  if (!file.journal) return;
  Journal& journal = *file.journal;
  journal.viewtaken = false;
  journal.labelled = false;
  // Marks count operations of the open step, so they mean nothing once it is closed.
  journal.marks.clear();
  journal.mergefloor = 0;
  if (!journal.opened) return;
  journal.opened = false;
  journal.open.after = takeview(file);
  // Only now do the step's bytes enter the journal's total; keeplimits must follow, so that it
  // sees them and the new step.
  journal.bytes += journal.open.bytes;
  journal.done.push_back(std::move(journal.open));
  journal.open = JournalStep{};
  keeplimits(journal);
}

void beginturn(Editor& editor) {
  for (FileBlock* file = editor.ringhead.get(); file != nullptr; file = file->nextfile.get()) {
    if (!file->journal) continue;
    closestep(*file);
    file->journal->open.before = takeview(*file);
    file->journal->viewtaken = true;
  }
}

void endturn(Editor& editor) {
  for (FileBlock* file = editor.ringhead.get(); file != nullptr; file = file->nextfile.get()) closestep(*file);
}

void commandbegins(FileBlock& file, int level, std::string_view text) {
  if (!file.journal) return;
  Journal& journal = *file.journal;
  journal.labelled = false;
  journal.mergefloor = journal.open.ops.size();
  // Until something has changed, each outermost command takes the view anew, so UNDO returns to
  // where the command that made the first change began.
  if (!journal.opened && level == 1) {
    journal.open.before = takeview(file);
    journal.viewtaken = true;
  }
  // Marks of commands that are over and changed nothing here, or of the
  // commands inside them, are of no more use.
  std::deque<JournalMark>& marks = journal.marks;
  while (!marks.empty() && (marks.back().level > level ||
                            (marks.back().level == level && marks.back().firstop == journal.open.ops.size()))) {
    marks.pop_back();
  }
  if (marks.size() >= kMarksKept) marks.pop_front();
  JournalMark mark;
  mark.level = static_cast<int16_t>(level);
  mark.firstop = journal.open.ops.size();
  // Only undomark reads a mark's view and label, and undostep calls it only for levels above 1.
  if (level > 1) {
    mark.before = takeview(file);
    mark.label = text;
  }
  marks.push_back(std::move(mark));
}

void journalsaved(FileBlock& file) {
  if (!file.journal) return;
  // Closing first puts the saved text on a boundary between steps, where a count of done steps can
  // name it.
  closestep(file);
  file.journal->savedat = static_cast<long>(file.journal->done.size());
}

void journalunsaved(FileBlock& file) {
  if (file.journal) file.journal->savedat = -1;
}

namespace {

// UNDO sent by a macro: the macro's own last command that changed the file,
// taken back out of the open step.
bool undomark(FileBlock& file, int level, std::string& label, std::size_t& lines) {
  Journal& journal = *file.journal;
  std::deque<JournalMark>& marks = journal.marks;
  JournalStep& step = journal.open;
  std::size_t found = marks.size();
  // Looks back for the newest command of this level that changed something, and stops at a lower
  // level, whose commands lie outside the macro. With 5 ops, a mark at 5 is passed over, while one
  // at 2 has ops 4, 3 and 2 taken back.
  for (std::size_t i = marks.size(); i-- > 0;) {
    if (marks[i].level < level) break;
    if (marks[i].level == level && marks[i].firstop < step.ops.size()) {
      found = i;
      break;
    }
  }
  if (found == marks.size()) return false;
  const std::size_t firstop = marks[found].firstop;
  std::size_t swapsfrom = step.swaps.size();
  std::size_t rewritesfrom = step.rewrites.end();
  journal.replaying = true;
  turnwhole(file);
  lines = 0;
  for (std::size_t i = step.ops.size(); i-- > firstop;) {
    toggle(file, step, step.ops[i], true);
    lines += step.ops[i].count;
    if (step.ops[i].kind == JournalOp::Swapped) swapsfrom = step.ops[i].index;
    if (step.ops[i].kind == JournalOp::Rewritten) {
      rewritesfrom = step.rewrites.back(step.ops[i].index, step.ops[i].count);
    }
    // What was taken back here cannot be redone, so records now outside the file are freed. This
    // comes last because freeop sets the kind to Linked, and the tests above still need it.
    freeop(journal.editor, step, step.ops[i]);
  }
  step.swaps.resize(std::min(step.swaps.size(), swapsfrom));
  const std::size_t had = step.rewrites.bytes();
  step.rewrites.cut(rewritesfrom);
  step.bytes -= std::min(step.bytes, had - step.rewrites.bytes());
  journal.replaying = false;
  step.ops.resize(firstop);
  step.lines -= std::min(step.lines, lines);
  renumber(file, file.topoffile->next);
  putview(file, marks[found].before);
  label = marks[found].label;
  // This mark and the later ones point at operations that are gone.
  marks.erase(marks.begin() + static_cast<long>(found), marks.end());
  journal.mergefloor = step.ops.size();
  // With nothing left, the step counts as unopened: closestep files no empty step, and countundo
  // can find the file back at its saved text.
  if (step.ops.empty()) {
    journal.opened = false;
    journal.labelled = false;
  }
  countundo(file);
  return true;
}

// Takes the newest step of from back (undoing: its operations in reverse order) or puts it
// again, brings the view to where it stood after that, and files the step on to.
template <typename From, typename To>
void replaystep(FileBlock& file, From& from, To& to, bool undoing, std::string& label, std::size_t& lines) {
  Journal& journal = *file.journal;
  JournalStep step = std::move(from.back());
  from.pop_back();
  journal.replaying = true;
  turnwhole(file);
  if (undoing) {
    // Each operation relies on its neighbours as the ones before it left them, hence last to first
    // here and first to last for REDO.
    for (std::size_t i = step.ops.size(); i-- > 0;) toggle(file, step, step.ops[i], true);
  } else {
    for (JournalOp& op : step.ops) toggle(file, step, op, false);
  }
  journal.replaying = false;
  renumber(file, file.topoffile->next);
  putview(file, undoing ? step.before : step.after);
  label = step.label;
  lines = step.lines;
  // Must come before countundo, which compares the number of done steps with the saved count. The
  // journal's byte total stays as it is, since it covers both stacks.
  to.push_back(std::move(step));
  countundo(file);
}

}  // namespace

// Gives 0 when something was taken back and 4 when there is nothing to undo. A macro's UNDO first
// tries its own last command; failing that, the open step is closed, so changes of this turn go
// before older steps.
int undostep(FileBlock& file, int level, std::string& label, std::size_t& lines) {
  if (!file.journal) return 4;
  Journal& journal = *file.journal;
  if (level > 1 && undomark(file, level, label, lines)) return 0;
  closestep(file);
  if (journal.done.empty()) return 4;
  replaystep(file, journal.done, journal.undone, true, label, lines);
  return 0;
}

int redostep(FileBlock& file, std::string& label, std::size_t& lines) {
  if (!file.journal) return 4;
  Journal& journal = *file.journal;
  // The first change of a step has already emptied undone, so a REDO after new changes ends here.
  if (journal.undone.empty()) return 4;
  closestep(file);
  replaystep(file, journal.undone, journal.done, false, label, lines);
  return 0;
}

std::size_t journalsteps(const FileBlock& file) { return file.journal ? file.journal->done.size() : 0; }

std::size_t journalredosteps(const FileBlock& file) { return file.journal ? file.journal->undone.size() : 0; }

std::size_t journalbytes(const FileBlock& file) {
  // The open step is added separately because the total takes it in only when it closes.
  return file.journal ? file.journal->bytes + file.journal->open.bytes : 0;
}

// Applies the limits as they stand now, without waiting for the next step to close.
void trimjournal(FileBlock& file) {
  if (file.journal) keeplimits(*file.journal);
}

}  // namespace ostrel
