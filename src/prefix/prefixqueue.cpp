/*
 * Builds a file's queue of prefix commands and tests it before anything is run. readprefix first
 * lets restorepending put back the saved command, then walks the rows of each screen showing the
 * file and hands every command it reads to placeprefix. That either completes a waiting entry or
 * appends a new one, so queue order decides which entry a field joins. pending and overlapping
 * then only read the finished entries. An entry's name, secondname and destletter record which
 * parts were typed, while its line pointers may also be derived from a count.
 */
#include "prefix/prefixqueue.h"

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "devices/messages.h"
#include "prefix/prefixcodes.h"
#include "prefix/prefixfield.h"
#include "prefix/prefixtable.h"
#include "prefix/savedpending.h"
#include "screen/logicalscreen.h"
#include "store/fileblock.h"
#include "store/linenumbers.h"
#include "store/linerecord.h"
#include "store/prefixstore.h"

namespace ostrel {

namespace {

using namespace prefixcode;

// A text of blanks only becomes empty, which lookupprefix answers with -1, so nothing is restored
// from it.
std::string trimmed(const std::string& name) {
  const auto end = name.find_last_not_of(' ');
  return end == std::string::npos ? std::string() : name.substr(0, end + 1);
}

bool iscopyormove(int code) { return code == kCopy || code == kMove || code == kBlockCopy || code == kBlockMove; }
bool isdestination(int code) { return code == kBefore || code == kAfter; }

// The earliest matching entry wins. The pointer goes into the vector and holds only until the
// queue grows.
template <class Test>
PendingEntry* firstwhere(std::vector<PendingEntry>& entries, Test test) {
  for (PendingEntry& entry : entries) {
    if (test(entry)) return &entry;
  }
  return nullptr;
}

// The reference is good only until the next entry is added, so placeprefix finishes with one entry
// before another is made.
PendingEntry& newentry(std::vector<PendingEntry>& entries) {
  entries.emplace_back();
  return entries.back();
}

// F, P and B keep their letter; a synonym's letter would read back as some
// other command when the drawing shows it again, so a synonym's destination
// is kept under the letter of the destination it stands for.
char destinationletter(const PrefixField& field) {
  const char letter = field.letters.empty() ? ' ' : field.letters[0];
  if (letter == 'F' || letter == 'P' || letter == 'B') return letter;
  return field.code == kBefore ? 'P' : 'F';
}

}  // namespace

LineRecord* lastofcount(const FileBlock& file, LineRecord* first, int32_t count) {
  LineRecord* line = first;
  for (int32_t i = 1; i < count && line != nullptr && line != file.endoffile; ++i) line = line->next;
  return line;
}

// Yields at most one entry, since a file saves a single pending command. It must run before any
// field is placed, because it empties the queue and its entry has to be there for the fields to
// join.
void restorepending(FileBlock& file, PrefixStore& store, LogicalScreen* screen) {
  store.entries.clear();
  const Editor& editor = file.editor;
  const int16_t shown = file.prefixpending;
  // A part whose shown bit is set stands in a prefix field and is read from there again; restoring
  // it here as well would queue it twice.
  LineRecord* first = (shown & kShownFirst) ? nullptr : file.marks[kPendingFirstSlot];
  LineRecord* second = (shown & kShownSecond) ? nullptr : file.marks[kPendingSecondSlot];
  LineRecord* destination = (shown & kShownDestination) ? nullptr : file.marks[kPendingDestinationSlot];
  const std::string name = trimmed(file.prefixtexts[0]);
  const std::string secondname = trimmed(file.prefixtexts[1]);

  PendingEntry entry;
  entry.screen = screen;
  bool restored = false;
  auto take = [&](const std::string& text, LineRecord* line) {
    const int code = lookupprefix(editor, text);
    // An unknown name leaves the entry's own name empty, which the steps below take as no first
    // part.
    if (!isprefixcode(code)) return;
    entry.code = static_cast<int16_t>(code);
    entry.name = text;
    entry.firstline = line;
    entry.count = file.pendingcount;
    restored = true;
  };
  if (first != nullptr) take(name, first);
  if (second != nullptr) {
    // A lone end always goes into the entry's name and first line, even if it was saved as the
    // second, because placeprefix looks for an open block by its empty second name.
    if (!entry.name.empty()) {
      entry.secondname = secondname;
      entry.secondline = second;
    } else {
      take(secondname, second);
    }
  }
  if (destination != nullptr) {
    restored = true;
    entry.destletter = file.pendingcharacter;
    entry.destline = destination;
    // Without a command name the entry is a destination alone and takes its code from the letter.
    // A C that is still shown in a field then finds this entry and joins it.
    if (entry.name.empty()) entry.code = static_cast<int16_t>(lookupprefix(editor, std::string(1, entry.destletter)));
  }
  // A single copy or move saves only its count, so its last line is worked out again; a block has
  // its second line from the saved mark.
  if (entry.code == kCopy || entry.code == kMove) entry.secondline = lastofcount(file, entry.firstline, entry.count);
  // The marks, texts, count and letter have all been copied by now; clearing any earlier would
  // lose them.
  clearpendingprefix(file);
  if (restored && isprefixcode(entry.code)) store.entries.push_back(entry);
}

// Each placement either picks a waiting entry or adds one, so entry is set when the switch ends.
// Fields of one screen arrive from top to bottom, but those of another screen or a restored part
// may lie anywhere in the file.
void placeprefix(FileBlock& file, PrefixStore& store, const PrefixField& field, LineRecord* line, int row,
                 LogicalScreen* screen) {
  const PrefixCodeRow* codes = prefixrow(field.code);
  if (codes == nullptr) return;
  std::vector<PendingEntry>& entries = store.entries;
  const int16_t code = field.code;
  PendingEntry* entry = nullptr;
  switch (codes->placement) {
    case Placement::Destination:
      // A blank destletter means no destination yet.
      entry = firstwhere(entries, [](const PendingEntry& e) { return iscopyormove(e.code) && e.destletter == ' '; });
      if (entry == nullptr) entry = &newentry(entries);
      entry->destletter = destinationletter(field);
      entry->destline = line;
      // Only a new entry has code 0; a copy or move that was waiting keeps its own code.
      if (entry->code == 0) entry->code = code;
      break;
    case Placement::Source:
      entry = firstwhere(entries, [](const PendingEntry& e) { return isdestination(e.code); });
      if (entry == nullptr) entry = &newentry(entries);
      entry->name = field.letters;
      entry->firstline = line;
      // The copy or move code replaces the destination's, and from here on destletter alone tells
      // before from after.
      entry->code = code;
      entry->count = field.count;
      entry->secondline = lastofcount(file, line, field.count);
      break;
    case Placement::BlockEnd:
      // Ends are paired by code, not by name, so a synonym can close a block opened with the
      // built-in name. A third DD finds no open block and starts a new one.
      entry = firstwhere(entries, [code](const PendingEntry& e) { return e.code == code && e.secondname.empty(); });
      if (entry == nullptr && (code == kBlockCopy || code == kBlockMove)) {
        // Tried second, so closing an open block goes before joining a destination that waits.
        entry = firstwhere(entries, [](const PendingEntry& e) { return isdestination(e.code); });
      }
      if (entry == nullptr) entry = &newentry(entries);
      // The name is empty both in a new entry and in a destination alone, and either takes this
      // field as its first end.
      if (!entry->name.empty()) {
        // The other end: the upper end comes first, whichever was typed first.
        if (entry->firstline != nullptr && linenumber(file, line) < linenumber(file, entry->firstline)) {
          // (The entry has no second name yet.)
          entry->secondname.swap(entry->name);
          entry->secondline = entry->firstline;
          entry->name = field.letters;
          entry->firstline = line;
        } else {
          entry->secondname = field.letters;
          entry->secondline = line;
        }
        // The count may be typed at either end: RR3 with RR and RR with RR3 both give 3. If both
        // ends carry a count above 1, the one placed first stays.
        if (entry->count <= 1) entry->count = field.count;
      } else {
        entry->name = field.letters;
        entry->firstline = line;
        entry->code = code;
        entry->count = field.count;
      }
      break;
    case Placement::Point:
      entry = &newentry(entries);
      entry->name = field.letters;  // "."
      // The second name carries the point's name here, not a block end, and prefixnameline reads
      // it from there.
      entry->secondname = field.pointname;
      entry->firstline = line;
      entry->code = code;
      entry->count = row;
      break;
    case Placement::Counted:
    case Placement::Single:
    case Placement::Row:
      entry = &newentry(entries);
      entry->name = field.letters;
      entry->firstline = line;
      entry->code = code;
      // For a Row command the count field carries the screen row, which putmarkerline reads back;
      // a typed count is dropped.
      entry->count = codes->placement == Placement::Row ? row : field.count;
      entry->secondline = codes->placement == Placement::Counted ? lastofcount(file, line, field.count) : line;
      break;
  }
  // An entry made from several fields belongs to the screen of the last one placed.
  entry->screen = screen;
}

void readprefix(Editor& editor, FileBlock& file, LogicalScreen& first) {
  if (!file.prefixstorage) return;
  PrefixStore& store = *file.prefixstorage;
  restorepending(file, store, &first);
  for (ScreenLink* link = file.screenchain; link != nullptr; link = link->nextsamefile) {
    LogicalScreen& screen = *screenof(link);
    if (screen.prefixfirstcolumn < 0) continue;
    LineRecord* line = screen.firstline;
    const int rows = static_cast<int>(screen.prefixtexts.size());
    for (int row = screen.firstlinerow; row <= screen.lastlinerow && line != nullptr; ++row) {
      if (row < 0 || row >= rows || row >= static_cast<int>(screen.rowsegment.size())) break;
      const auto r = static_cast<std::size_t>(row);
      // The line pointer stays where it is on a skipped row, because such a row does not begin a
      // new file line. Rows with segments 1, 2, 1 use up two lines; moving on here would put later
      // commands on the wrong lines.
      if (screen.rowsegment[r] != 1 || row == screen.scalerowdrawn || row == screen.tabrowdrawn) continue;
      const std::string_view text(screen.prefixtexts[r].data(), kPrefixFieldWidth);
      const PrefixField field = readprefixfield(editor, text);
      if (field.kind == PrefixField::Kind::Error) {
        posterror(editor, field.message);
      } else if (field.kind == PrefixField::Kind::Command) {
        placeprefix(file, store, field, line, row, &screen);
      }
      // Empty and faulty fields move on too, keeping row and line in step.
      line = line->next;
    }
  }
}

bool pending(Editor& editor, const PendingEntry& entry) {
  const PrefixCodeRow* codes = prefixrow(entry.code);
  if (codes == nullptr) {
    char text[64];
    std::snprintf(text, sizeof text, "Unknown element in queue in pending: %d", entry.code);
    posterror(editor, text);
    return false;
  }
  // The names are tested, not the lines: a single C has a second line from its count although no
  // second end was typed.
  const bool bothends = !entry.name.empty() && !entry.secondname.empty();
  switch (codes->completion) {
    case Completion::Complete: return false;
    case Completion::Destination: return entry.destletter == ' ';
    case Completion::Source: return true;
    case Completion::BothEnds: return !bothends;
    case Completion::EndsAndDestination: return !bothends || entry.destletter == ' ';
  }
  return false;
}

namespace {

// The numbers of an entry's lines, read once for the whole test.
struct Span {
  const PrefixCodeRow* codes = nullptr;
  const PendingEntry* entry = nullptr;
  // -1 stands for a line the entry does not have.
  int32_t first = -1;
  int32_t second = -1;
  int32_t destination = -1;
  bool block = false;

  // Both ends count as inside, so a block from 10 to 12 covers 10 and 12 but not 13. The test for
  // 0 keeps a missing line from matching.
  bool covers(int32_t number) const { return block && number >= 0 && first <= number && number <= second; }
};

Span spanof(const FileBlock& file, const PendingEntry& entry) {
  Span span;
  span.entry = &entry;
  span.codes = prefixrow(entry.code);
  if (entry.firstline != nullptr) span.first = linenumber(file, entry.firstline);
  if (entry.secondline != nullptr) span.second = linenumber(file, entry.secondline);
  if (entry.destline != nullptr) span.destination = linenumber(file, entry.destline);
  // A DD with one end covers nothing yet, while a D3 covers its three lines because its second
  // line came from the count.
  span.block = span.codes != nullptr && span.codes->block && entry.firstline != nullptr && entry.secondline != nullptr;
  return span;
}

// The numbers of the entry's lines that must lie outside other blocks.
std::vector<int32_t> guardedlines(const Span& span) {
  const PendingEntry& e = *span.entry;
  // The last line of a D3 is not listed, and need not be: when two ranges overlap, the one that
  // starts later has its first line inside the other.
  const bool hassecond = !e.secondname.empty();
  const bool hasdestination = e.destletter != ' ';
  std::vector<int32_t> lines;
  switch (span.codes->overlap) {
    case OverlapRule::None: break;
    case OverlapRule::FirstLine: lines.push_back(span.first); break;
    case OverlapRule::Range:
      lines.push_back(span.first);
      if (hassecond) lines.push_back(span.second);
      break;
    case OverlapRule::Destination:
      if (hasdestination) lines.push_back(span.destination);
      break;
    case OverlapRule::Source:
      lines.push_back(span.first);
      if (hassecond) lines.push_back(span.second);
      if (hasdestination) lines.push_back(span.destination);
      break;
  }
  return lines;
}

}  // namespace

bool overlapping(const FileBlock& file, const PrefixStore& store) {
  std::vector<Span> spans;
  spans.reserve(store.entries.size());
  for (const PendingEntry& entry : store.entries) spans.push_back(spanof(file, entry));
  for (std::size_t i = 0; i < spans.size(); ++i) {
    const Span& mine = spans[i];
    if (mine.codes == nullptr) continue;
    const std::vector<int32_t> lines = guardedlines(mine);
    for (std::size_t j = 0; j < spans.size(); ++j) {
      if (j == i) continue;
      for (int32_t number : lines) {
        if (spans[j].covers(number)) return true;
      }
    }
    // A copy or move cannot put the lines inside themselves.
    if (mine.codes->overlap == OverlapRule::Source && mine.entry->destletter != ' ' && mine.covers(mine.destination)) {
      return true;
    }
  }
  return false;
}

}  // namespace ostrel
