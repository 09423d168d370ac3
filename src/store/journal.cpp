#include "store/journal.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>

#include "core/editor.h"
#include "core/trymake.h"
#include "devices/messages.h"
#include "store/linerecord.h"
#include "store/linenumbers.h"
#include "store/linestore.h"

namespace ostrel {

namespace {

constexpr std::size_t kMarksKept = 1000;  // commands of one turn a macro can undo one by one
constexpr std::size_t kLabelMax = 120;

// What a record takes in the pool: its header, its text and a NUL, in 8-byte grains.
std::size_t recordsize(const LineRecord* record) {
  return (sizeof(LineRecord) + record->length + 1 + 7) / 8 * 8;
}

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

// A rewrite entry: the record, its length and form bits, where the bytes
// that differ begin and their count, then those bytes and the entry's size.
constexpr std::size_t kEntryHead = sizeof(LineRecord*) + sizeof(uint32_t) + 2 * sizeof(uint16_t);
constexpr std::size_t kEntryTail = sizeof(uint16_t);
constexpr std::size_t kFirstRewriteBlock = 256;
static_assert(kEntryHead + LinePool::kCarvedLargest + kEntryTail <= RewriteLog::kBlockLargest);
static_assert(LinePool::kCarvedLargest <= UINT16_MAX);

// The record's length and form bits in one word, as an entry keeps them.
uint32_t headerof(const LineRecord* record) {
  return record->length | record->linebreak << 26 | record->continues << 29 | record->tabindent << 30 |
         record->hasraw << 31;
}

void setheader(LineRecord* record, uint32_t header) {
  record->length = header & LineRecord::kLongest;
  record->linebreak = (header >> 26) & 7;
  record->continues = (header >> 29) & 1;
  record->tabindent = (header >> 30) & 1;
  record->hasraw = (header >> 31) & 1;
}

// Where the two spans of bytes (whole words) begin and end to differ; an
// empty range when they are the same. Compared a word at a time: a change
// of every line of a large file compares all of them.
std::pair<std::size_t, std::size_t> differing(const char* was, const char* now, std::size_t span) {
  static_assert(std::endian::native == std::endian::little);
  constexpr std::size_t kWord = sizeof(uint64_t);
  auto word = [](const char* at) {
    uint64_t value = 0;
    std::memcpy(&value, at, sizeof value);
    return value;
  };
  std::size_t at = 0;
  uint64_t bits = 0;
  for (; at < span; at += kWord) {
    bits = word(was + at) ^ word(now + at);
    if (bits != 0) break;
  }
  if (at == span) return {0, 0};
  const std::size_t first = at + static_cast<std::size_t>(std::countr_zero(bits)) / 8;
  std::size_t end = span;
  for (; end > at; end -= kWord) {
    bits = word(was + end - kWord) ^ word(now + end - kWord);
    if (bits != 0) break;
  }
  return {first, end - static_cast<std::size_t>(std::countl_zero(bits)) / 8};
}

// Room for an entry of the bytes at the end of the log; nullptr when no
// memory is left. A new block is counted in the step's memory.
char* reserveentry(JournalStep& step, std::size_t bytes) {
  RewriteLog& log = step.rewrites;
  if (log.blocks.empty() || log.blocks.back().size - log.blocks.back().used < bytes) {
    const std::size_t last = log.blocks.empty() ? 0 : log.blocks.back().size;
    const std::size_t size = std::max(bytes, std::clamp(last * 2, kFirstRewriteBlock, RewriteLog::kBlockLargest));
    RewriteLog::Block block;
    block.bytes = trymakearray<char>(size);
    if (!block.bytes) return nullptr;
    block.size = size;
    try {
      log.blocks.push_back(std::move(block));
    } catch (...) {
      return nullptr;
    }
    step.bytes += size;
  }
  RewriteLog::Block& block = log.blocks.back();
  char* entry = block.bytes.get() + block.used;
  block.used += bytes;
  return entry;
}

uint16_t entrycount(const char* entry) {
  uint16_t count = 0;
  std::memcpy(&count, entry + kEntryHead - sizeof count, sizeof count);
  return count;
}

// Puts the bytes the entry holds back into its record, and keeps the ones
// they replace in their place: the entry then takes the rewrite back again.
void swapentry(char* entry) {
  LineRecord* record = nullptr;
  uint32_t header = 0;
  uint16_t at = 0;
  std::memcpy(&record, entry, sizeof record);
  std::memcpy(&header, entry + sizeof record, sizeof header);
  std::memcpy(&at, entry + sizeof record + sizeof header, sizeof at);
  const uint16_t count = entrycount(entry);
  const uint32_t now = headerof(record);
  std::memcpy(entry + sizeof record, &now, sizeof now);
  setheader(record, header);
  std::swap_ranges(entry + kEntryHead, entry + kEntryHead + count, record->data() + at);
}

uint16_t entrysize(const char* end) {
  uint16_t size = 0;
  std::memcpy(&size, end - kEntryTail, sizeof size);
  return size;
}

// The position count entries before the one given.
std::size_t entriesback(const RewriteLog& log, std::size_t position, std::size_t count) {
  std::size_t block = position / RewriteLog::kBlockLargest;
  std::size_t offset = position % RewriteLog::kBlockLargest;
  for (; count > 0; --count) {
    if (offset == 0) offset = log.blocks[--block].used;
    offset -= entrysize(log.blocks[block].bytes.get() + offset);
  }
  return block * RewriteLog::kBlockLargest + offset;
}

// Swaps the op's entries back into their records: the last first on the way
// back, as the same record may have been rewritten twice in a row.
void swapentries(RewriteLog& log, const JournalOp& op, bool backward) {
  if (backward) {
    std::size_t block = op.index / RewriteLog::kBlockLargest;
    std::size_t offset = op.index % RewriteLog::kBlockLargest;
    for (uint32_t i = 0; i < op.count; ++i) {
      if (offset == 0) offset = log.blocks[--block].used;
      char* end = log.blocks[block].bytes.get() + offset;
      offset -= entrysize(end);
      swapentry(log.blocks[block].bytes.get() + offset);
    }
    return;
  }
  const std::size_t start = entriesback(log, op.index, op.count);
  std::size_t block = start / RewriteLog::kBlockLargest;
  std::size_t offset = start % RewriteLog::kBlockLargest;
  for (uint32_t i = 0; i < op.count; ++i) {
    if (offset == log.blocks[block].used) {
      ++block;
      offset = 0;
    }
    char* entry = log.blocks[block].bytes.get() + offset;
    swapentry(entry);
    offset += kEntryHead + entrycount(entry) + kEntryTail;
  }
}

// Forgets the log from the position on (UNDO sent by a macro took it back).
void cutlog(JournalStep& step, std::size_t position) {
  RewriteLog& log = step.rewrites;
  const std::size_t block = position / RewriteLog::kBlockLargest;
  if (block >= log.blocks.size()) return;
  for (std::size_t i = block + 1; i < log.blocks.size(); ++i) step.bytes -= std::min(step.bytes, log.blocks[i].size);
  log.blocks.resize(block + 1);
  log.blocks.back().used = position % RewriteLog::kBlockLargest;
}

// Frees the records an op holds outside the file.
void freeop(Editor& editor, JournalStep& step, JournalOp& op) {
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
      if (backward) {
        for (std::size_t i = end; i-- > op.index;) step.swaps[i] = swapback(file, step.swaps[i]);
      } else {
        for (std::size_t i = op.index; i < end; ++i) step.swaps[i] = swapback(file, step.swaps[i]);
      }
      break;
    }
    case JournalOp::Rewritten:
      swapentries(step.rewrites, op, backward);
      break;
    case JournalOp::Reordered: {
      std::vector<LineRecord*>& order = step.orders[op.index];
      std::vector<LineRecord*> now;
      now.reserve(order.size());
      for (LineRecord* r = op.first->next; r != op.last; r = r->next) now.push_back(r);
      relinklines(file, op.first, op.last, order);
      order = std::move(now);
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
  if (journal.savedat > static_cast<long>(journal.done.size())) journal.savedat = -1;
}

void dropoldest(Journal& journal) {
  JournalStep& step = journal.done.front();
  freestep(journal.editor, step);
  journal.bytes -= std::min(journal.bytes, step.bytes);
  journal.done.pop_front();
  journal.savedat = journal.savedat > 0 ? journal.savedat - 1 : -1;
}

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
    if (!journal.viewtaken) journal.open.before = takeview(file);
    journal.viewtaken = true;
    journal.open.label = journal.editor.undo.label.empty() ? "typing" : journal.editor.undo.label;
    journal.labelled = true;
    dropundone(journal);
  } else if (!journal.labelled) {
    // Another command of the same turn: the step's name says so.
    journal.labelled = true;
    const std::string& label = journal.editor.undo.label;
    if (journal.open.label.size() < kLabelMax && !label.empty() && label != journal.open.label) {
      journal.open.label += "; ";
      journal.open.label += label;
    }
  }
  return journal.open;
}

void countundo(FileBlock& file) {
  const Journal& journal = *file.journal;
  if (journal.savedat == static_cast<long>(journal.done.size()) && !journal.opened) {
    file.changessincesave = 0;
    if (file.changessinceautosave < 1) file.changessinceautosave = 1;
  } else {
    file.countchange();
  }
}

}  // namespace

Journal::~Journal() {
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

bool journalrewrite(FileBlock& file, LineRecord* line, std::string_view text, const LineForm& form) {
  const std::size_t bytes = LinePool::recordbytes(text.size(), form.hasraw, form.raw.size());
  if (!LinePool::carved(bytes) || bytes != LinePool::recordbytes(line)) return false;
  // The new record is made aside first, its unused end as the record's own,
  // so that only the bytes that differ count.
  alignas(LineRecord) char aside[LinePool::kCarvedLargest];
  const LineRecord* made = LinePool::fill(aside, text, form, 0);
  const std::size_t span = bytes - sizeof(LineRecord);  // whole words
  const std::size_t filled = made->length + 1 + (made->hasraw ? sizeof(uint32_t) + made->raw().size() : 0);
  std::memcpy(aside + sizeof(LineRecord) + filled, line->data() + filled, span - filled);
  const char* was = line->data();
  const char* now = made->data();
  const auto [at, end] = differing(was, now, span);
  const auto count = static_cast<uint16_t>(end - at);
  const auto size = static_cast<uint16_t>(kEntryHead + count + kEntryTail);

  Journal& journal = *file.journal;
  char* entry = reserveentry(journal.open, size);
  if (entry == nullptr) return false;
  JournalStep& step = openstep(file);
  const uint32_t header = headerof(line);
  const auto from = static_cast<uint16_t>(at);
  std::memcpy(entry, &line, sizeof line);
  std::memcpy(entry + sizeof line, &header, sizeof header);
  std::memcpy(entry + sizeof line + sizeof header, &from, sizeof from);
  std::memcpy(entry + sizeof line + sizeof header + sizeof from, &count, sizeof count);
  std::memcpy(entry + kEntryHead, was + at, count);
  std::memcpy(entry + kEntryHead + count, &size, sizeof size);
  std::memcpy(line->data() + at, now + at, count);
  setheader(line, headerof(made));

  ++step.lines;
  const std::size_t position = step.rewrites.end();
  if (step.ops.size() > journal.mergefloor && step.ops.back().kind == JournalOp::Rewritten) {
    ++step.ops.back().count;
    step.ops.back().index = position;
  } else {
    step.ops.push_back({nullptr, nullptr, position, 1, JournalOp::Rewritten});
    step.bytes += sizeof(JournalOp);
  }
  return true;
}

void journaldeleted(FileBlock& file, LineRecord* first, LineRecord* last, std::size_t count, std::size_t bytes) {
  JournalStep& step = openstep(file);
  step.ops.push_back({first, last, 0, static_cast<uint32_t>(count), JournalOp::Unlinked});
  step.bytes += sizeof(JournalOp) + bytes;
  step.lines += count;
}

void journalreordering(FileBlock& file, LineRecord* before, LineRecord* after, std::size_t count) {
  JournalStep& step = openstep(file);
  std::vector<LineRecord*> order;
  order.reserve(count);
  for (LineRecord* r = before->next; r != after; r = r->next) order.push_back(r);
  step.orders.push_back(std::move(order));
  step.ops.push_back({before, after, step.orders.size() - 1, static_cast<uint32_t>(count), JournalOp::Reordered});
  step.bytes += sizeof(JournalOp) + count * sizeof(LineRecord*);
  step.lines += count;
}

void closestep(FileBlock& file) {
  if (!file.journal) return;
  Journal& journal = *file.journal;
  journal.viewtaken = false;
  journal.labelled = false;
  journal.marks.clear();
  journal.mergefloor = 0;
  if (!journal.opened) return;
  journal.opened = false;
  journal.open.after = takeview(file);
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
  if (level > 1) {
    mark.before = takeview(file);
    mark.label = text;
  }
  marks.push_back(std::move(mark));
}

void journalsaved(FileBlock& file) {
  if (!file.journal) return;
  closestep(file);
  file.journal->savedat = static_cast<long>(file.journal->done.size());
}

namespace {

// UNDO sent by a macro: the macro's own last command that changed the file,
// taken back out of the open step.
bool undomark(FileBlock& file, int level, std::string& label, std::size_t& lines) {
  Journal& journal = *file.journal;
  std::deque<JournalMark>& marks = journal.marks;
  JournalStep& step = journal.open;
  std::size_t found = marks.size();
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
  lines = 0;
  for (std::size_t i = step.ops.size(); i-- > firstop;) {
    toggle(file, step, step.ops[i], true);
    lines += step.ops[i].count;
    if (step.ops[i].kind == JournalOp::Swapped) swapsfrom = step.ops[i].index;
    if (step.ops[i].kind == JournalOp::Rewritten) {
      rewritesfrom = entriesback(step.rewrites, step.ops[i].index, step.ops[i].count);
    }
    freeop(journal.editor, step, step.ops[i]);
  }
  step.swaps.resize(std::min(step.swaps.size(), swapsfrom));
  cutlog(step, rewritesfrom);
  journal.replaying = false;
  step.ops.resize(firstop);
  step.lines -= std::min(step.lines, lines);
  renumber(file, file.topoffile->next);
  putview(file, marks[found].before);
  label = marks[found].label;
  marks.erase(marks.begin() + static_cast<long>(found), marks.end());
  journal.mergefloor = step.ops.size();
  if (step.ops.empty()) {
    journal.opened = false;
    journal.labelled = false;
  }
  countundo(file);
  return true;
}

}  // namespace

int undostep(FileBlock& file, int level, std::string& label, std::size_t& lines) {
  if (!file.journal) return 4;
  Journal& journal = *file.journal;
  if (level > 1 && undomark(file, level, label, lines)) return 0;
  closestep(file);
  if (journal.done.empty()) return 4;
  JournalStep step = std::move(journal.done.back());
  journal.done.pop_back();
  journal.replaying = true;
  for (std::size_t i = step.ops.size(); i-- > 0;) toggle(file, step, step.ops[i], true);
  journal.replaying = false;
  renumber(file, file.topoffile->next);
  putview(file, step.before);
  label = step.label;
  lines = step.lines;
  journal.undone.push_back(std::move(step));
  countundo(file);
  return 0;
}

int redostep(FileBlock& file, std::string& label, std::size_t& lines) {
  if (!file.journal) return 4;
  Journal& journal = *file.journal;
  if (journal.undone.empty()) return 4;
  closestep(file);
  JournalStep step = std::move(journal.undone.back());
  journal.undone.pop_back();
  journal.replaying = true;
  for (JournalOp& op : step.ops) toggle(file, step, op, false);
  journal.replaying = false;
  renumber(file, file.topoffile->next);
  putview(file, step.after);
  label = step.label;
  lines = step.lines;
  journal.done.push_back(std::move(step));
  countundo(file);
  return 0;
}

std::size_t journalsteps(const FileBlock& file) { return file.journal ? file.journal->done.size() : 0; }

std::size_t journalredosteps(const FileBlock& file) { return file.journal ? file.journal->undone.size() : 0; }

std::size_t journalbytes(const FileBlock& file) {
  return file.journal ? file.journal->bytes + file.journal->open.bytes : 0;
}

void trimjournal(FileBlock& file) {
  if (file.journal) keeplimits(*file.journal);
}

}  // namespace ostrel
