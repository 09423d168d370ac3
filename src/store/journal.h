// The undo journal of one file. The line store writes into it what each
// change needs to be taken back: a step keeps the records that left the file
// and the links to put them back, never copies of whole texts. A line whose
// new text takes the same bytes in the pool as its record keeps its record:
// the new text is written over it and the step keeps only the bytes that
// differ, so that a change of every line of a large file needs no new memory
// for records. Undoing a step puts every record back where it was and every
// rewritten record's bytes back as they were, in reverse order, so the
// pointers a step kept (the current line, the marks) are valid again.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/boundedtext.h"
#include "store/fileblock.h"
#include "store/rewritelog.h"

namespace ostrel {

struct Editor;
struct FileBlock;
struct LineForm;
struct LineRecord;

// One change, in a form that is its own way back: toggling it undoes it and
// turns it into what redoes it. Undone in reverse order, each op finds the
// file as it was right after it, so a record's links tell where it goes.
struct JournalOp {
  enum Kind : uint8_t {
    Linked,     // the run first..last stands in the file (after first->previous)
    Unlinked,   // the run first..last, chained through next, left the file after first->previous
    Swapped,    // count records of the step's swaps from index stand outside the file: each
                // goes back where the record after its previous stands now
    Reordered,  // the lines between first and last stand in a new order: the line at
                // place i of the run stood at place orders[index][i] before
    Restored,   // the lines between first and last stand in their old order again: the
                // line at place orders[index][i] goes to place i to redo
    Rewritten,  // count records, the first first and the last last, were written over in
                // place; their entries in the step's rewrites end at index
  };
  LineRecord* first = nullptr;
  LineRecord* last = nullptr;
  std::size_t index = 0;
  uint32_t count = 0;  // lines the change touched
  Kind kind = Linked;
};
static_assert(sizeof(JournalOp) == 32, "an op is four words");

// Where the user was in the file before or after a step.
struct JournalView {
  LineRecord* currentline = nullptr;
  int16_t columnpointer = 1;
  std::array<LineRecord*, kMarkSlots> marks{};
  static constexpr int kScreens = 4;
  std::array<ScreenLink*, kScreens> screens{};
  std::array<LineRecord*, kScreens> screenlines{};
  ScreenPosition cursor;
};

struct JournalStep {
  std::deque<JournalOp> ops;  // in blocks: a step of a million changes is never copied to grow
  std::deque<LineRecord*> swaps;  // one word a replaced line
  RewriteLog rewrites;
  std::vector<std::vector<uint32_t>> orders;  // 4 bytes a line a sort moved
  JournalView before;
  JournalView after;
  std::string label;
  std::size_t bytes = 0;   // memory the step keeps out of the file
  std::size_t lines = 0;   // lines the step touched
};

// A command inside the open step: where its changes begin, for UNDO sent by
// a macro.
struct JournalMark {
  int16_t level = 0;
  std::size_t firstop = 0;
  JournalView before;
  std::string label;
};

struct Journal {
  explicit Journal(Editor& owner) : editor(owner) {}
  ~Journal();
  Journal(const Journal&) = delete;
  Journal& operator=(const Journal&) = delete;

  Editor& editor;
  std::deque<JournalStep> done;     // oldest first
  std::vector<JournalStep> undone;  // REDO takes from the back
  JournalStep open;                 // what this turn changed so far
  bool opened = false;              // the open step holds a change
  bool viewtaken = false;           // open.before holds where the step begins
  bool labelled = false;            // the running command's name is in the open step's
  std::size_t mergefloor = 0;       // adds from here on may join the op before (same command)
  std::deque<JournalMark> marks;
  std::size_t bytes = 0;            // memory kept by done and undone
  // Steps from the oldest kept to the state of the last SAVE or load; -1
  // when that state can no longer be reached.
  long savedat = 0;
  bool replaying = false;           // UNDO or REDO is moving records: nothing is written down
  bool toldbudget = false;
};

// The journal begins (again) with the file as it stands: called once a file
// is loaded, and for every file when undo is switched on.
void startjournal(FileBlock& file);
void stopjournal(FileBlock& file);

// What the line store writes down; each does nothing without a journal.
void journaladded(FileBlock& file, LineRecord* record);
void journalreplaced(FileBlock& file, LineRecord* out, LineRecord* in);
// Writes the text and form over the line's own record when a record of them
// takes the same bytes in the pool, and keeps in the open step the bytes
// that differ. False, with nothing done, when the sizes differ or the step
// cannot get the memory: the caller then replaces the record.
bool journalrewrite(FileBlock& file, LineRecord* line, std::string_view text, const LineForm& form);
// The run first..last (chained through next) left the file after first->previous.
void journaldeleted(FileBlock& file, LineRecord* first, LineRecord* last, std::size_t count, std::size_t bytes);
// The count lines between before and after are about to stand in a new order:
// where the step keeps the old place of each line of the new order (filled by
// the one who links them), or nullptr when memory for it cannot be had.
uint32_t* journalreordering(FileBlock& file, LineRecord* before, LineRecord* after, std::size_t count);

// True when the line store must keep a record that leaves the file.
inline bool journalling(const FileBlock& file) { return file.journal && !file.journal->replaying; }

// A turn of the main loop begins or ends: every file's open step is closed,
// and where the user is now is kept as the next step's starting point.
void beginturn(Editor& editor);
void endturn(Editor& editor);
// Closes the file's open step, if it holds a change.
void closestep(FileBlock& file);
// A command begins on the file: it may be undone alone by a macro.
void commandbegins(FileBlock& file, int level, std::string_view text);
// The file was saved: this is the state that counts as unchanged.
void journalsaved(FileBlock& file);
// No state of the journal is what the disk holds (a failed save left it part new, part old):
// UNDO and REDO leave the file changed until the next save.
void journalunsaved(FileBlock& file);

// UNDO and REDO of one step. The return code is 0, or 4 with "Nothing to
// undo" / "Nothing to redo" left for the caller; the label and the lines of
// the step are given back for the message.
int undostep(FileBlock& file, int level, std::string& label, std::size_t& lines);
int redostep(FileBlock& file, std::string& label, std::size_t& lines);

// The steps kept and the memory they take, for QUERY UNDO.
std::size_t journalsteps(const FileBlock& file);
std::size_t journalredosteps(const FileBlock& file);
std::size_t journalbytes(const FileBlock& file);
// Drops what the limits no longer allow (after SET UNDO).
void trimjournal(FileBlock& file);

}  // namespace ostrel
