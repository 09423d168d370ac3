/*
 * Changes the linked lines of a file by adding, replacing, deleting, recovering, reordering and
 * overlaying them, and checks that text, numbers and everything that points at a line still agree.
 * Current lines, marks, screens and prefix entries hold plain record pointers, so each operation
 * has to repair or empty them. Deleted lines go to a recover list that belongs to the editor, not
 * to the file, which lets another file take them back. The last tests turn to the pool the records
 * come from.
 */
#include "store/linestore.h"

#include <gtest/gtest.h>

#include "core/editor.h"
#include "store/filering.h"
#include "store/fileblock.h"
#include "store/journal.h"
#include "store/linenumbers.h"
#include "store/prefixstore.h"
#include "testfiles.h"
#include "store/screenlink.h"

namespace ostrel {
namespace {

using testing::addfile;
using testing::lineat;
using testing::linesof;

// The texts in list order, which puts the lines of the latest deletion first.
std::vector<std::string> recovered(const Editor& editor) {
  std::vector<std::string> texts;
  for (const LineRecord* r = editor.recoverhead; r != nullptr; r = r->next) texts.emplace_back(r->text());
  return texts;
}

// Both ends are included; a from greater than to gives no lines.
std::vector<std::string> numbered(int from, int to) {
  std::vector<std::string> lines;
  for (int i = from; i <= to; ++i) lines.push_back("line" + std::to_string(i));
  return lines;
}

class LineStore : public ::testing::Test {
 protected:
  Editor editor;
  FileBlock* current = nullptr;
  // Both checkers return an empty string when they find nothing wrong, so a failure prints what
  // they found.
  void expectsound(const FileBlock& file) {
    EXPECT_EQ(checkfile(file), "");
    EXPECT_EQ(checkrecoverlist(editor), "");
  }
};

TEST_F(LineStore, AddlineStoresTrimmedTextAndKeepsNumbersRight) {
  struct Case { std::string given, stored, callerafter; };
  // addline trims the caller's string itself, which is why it is checked too: "ab  " comes back as
  // "ab". An empty string is stored as one blank, while a string of blanks is trimmed to nothing.
  const Case cases[] = {{"", " ", " "}, {"   ", "", ""}, {"ab  ", "ab", "ab"}, {"a b", "a b", "a b"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.given);
    Editor ed;
    FileBlock* cur = nullptr;
    FileBlock& file = addfile(ed, cur, {});
    std::string text = c.given;
    LineRecord* added = addline(file, file.topoffile, text);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->text(), c.stored);
    EXPECT_EQ(text, c.callerafter);
    EXPECT_EQ(linenumber(file, added), 1);
    EXPECT_EQ(linenumber(file, file.endoffile), 2) << "no renumbering needed";
    expectsound(file);
  }
}

TEST_F(LineStore, AddingAfterEndOfFileAddsBeforeIt) {
  FileBlock& file = addfile(editor, current, {"a", "b"});
  std::string text = "c";
  // End-of-File has to stay the last record, so the line is linked in before it and gets number 3.
  LineRecord* added = addline(file, file.endoffile, text);
  EXPECT_EQ(linenumber(file, added), 3);
  EXPECT_EQ(linesof(file), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(file.size(), 3);
  expectsound(file);
}

TEST_F(LineStore, TextsMayHoldNulAndHighBytes) {
  // The length is given because the string would otherwise end at the NUL and hold only "a".
  FileBlock& file = addfile(editor, current, {});
  std::string text("a\0b\xff\x80", 5);
  LineRecord* added = addline(file, file.topoffile, text);
  EXPECT_EQ(added->text(), std::string("a\0b\xff\x80", 5));
}

TEST_F(LineStore, ReplacelineRepairsEveryReference) {
  FileBlock& file = addfile(editor, current, {"a", "b", "c"});
  ScreenLink one, two;
  attachscreen(one, file);
  attachscreen(two, file);
  LineRecord* b = lineat(file, 2);
  file.currentline = b;
  one.view.currentline = b;
  two.view.currentline = b;
  file.marks[7] = b;
  Message message;
  std::string text = "B  ";
  // Goes in as the record to replace and comes back as the one now in the file. The old pointer b
  // may no longer be in the file after the call, so the checks below use line.
  LineRecord* line = b;
  EXPECT_EQ(replaceline(file, text, line, message), 0);
  EXPECT_EQ(line->text(), "B");
  EXPECT_EQ(linenumber(file, line), 2);
  EXPECT_EQ(file.currentline, line);
  EXPECT_EQ(one.view.currentline, line);
  EXPECT_EQ(two.view.currentline, line);
  EXPECT_EQ(file.marks[7], line);
  expectsound(file);
  // The file is tied to these local objects, so they are taken off before they go out of scope.
  unlinkscreen(one);
  unlinkscreen(two);
}

TEST_F(LineStore, TheLinesOfAPrefixQueueFollowReplacementsAndDeletions) {
  FileBlock& file = addfile(editor, current, {"a", "b", "c"});
  PendingEntry entry;
  entry.firstline = lineat(file, 1);
  entry.secondline = lineat(file, 2);
  entry.destline = lineat(file, 3);
  file.prefixstorage->entries.push_back(entry);
  // push_back stored a copy, and only that one is kept up to date. The local entry still has the
  // old pointers.
  const PendingEntry& held = file.prefixstorage->entries.front();
  Message message;
  std::string text = "B";
  LineRecord* line = lineat(file, 2);
  EXPECT_EQ(replaceline(file, text, line, message), 0);
  EXPECT_EQ(held.secondline, line);
  deletelines(file, lineat(file, 1), lineat(file, 2));
  // An entry's deleted line becomes null, unlike a current line, which moves on to the next line
  // left. The other two pointers keep their lines, though these now have numbers 1 and 2.
  EXPECT_EQ(held.firstline, nullptr);
  EXPECT_EQ(held.secondline, line);
  EXPECT_EQ(held.destline, lineat(file, 2));
  expectsound(file);
}

TEST_F(LineStore, ReplacelineOnSentinelsChangesNothingAndBlanksBecomeOneBlank) {
  FileBlock& file = addfile(editor, current, {"a"});
  Message message;
  std::string text = "x";
  LineRecord* top = file.topoffile;
  // Replacing a sentinel is not an error: the call returns 0 and leaves both the pointer and the
  // sentinel's text alone.
  EXPECT_EQ(replaceline(file, text, top, message), 0);
  EXPECT_EQ(top, file.topoffile);
  EXPECT_EQ(top->text(), " ");
  LineRecord* a = lineat(file, 1);
  // Here blanks become one blank, whereas addline stores them as an empty text.
  std::string blanks = "   ";
  EXPECT_EQ(replaceline(file, blanks, a, message), 0);
  EXPECT_EQ(a->text(), " ");
  expectsound(file);
}

TEST_F(LineStore, RecoverListKeepsTheTenNewestInFileOrder) {
  FileBlock& file = addfile(editor, current, numbered(1, 20));
  // The end of the range is not deleted: line16 stays and 15 lines go. The list has room for ten,
  // and of one range it keeps the first ten, line1 to line10.
  deletelines(file, lineat(file, 1), lineat(file, 16));  // 15 lines
  EXPECT_EQ(recovered(editor), numbered(1, 10));
  expectsound(file);
  deletelines(file, lineat(file, 1), lineat(file, 3));  // line16, line17
  auto expected = std::vector<std::string>{"line16", "line17"};
  // The two new lines go to the front, and line9 and line10 drop off the end to keep the list at
  // ten.
  for (int i = 1; i <= 8; ++i) expected.push_back("line" + std::to_string(i));
  EXPECT_EQ(recovered(editor), expected);
  EXPECT_EQ(linesof(file), numbered(18, 20));
  EXPECT_EQ(lineat(file, 1)->text(), "line18");
  expectsound(file);
}

TEST_F(LineStore, DeletingMovesCurrentLinesAndEmptiesMarks) {
  FileBlock& file = addfile(editor, current, {"a", "b", "c", "d"});
  ScreenLink one, two;
  attachscreen(one, file);
  attachscreen(two, file);
  one.view.currentline = lineat(file, 2);
  two.view.currentline = lineat(file, 3);
  file.currentline = lineat(file, 2);
  file.marks[6] = lineat(file, 3);
  file.marks[8] = lineat(file, 4);
  LineRecord* d = lineat(file, 4);
  // Deletes b and c. The current lines of the file and of both screens move to d, the first line
  // after the range. Mark 6 was on c and is emptied, while mark 8 stays on d, whose number falls
  // from 4 to 2.
  deletelines(file, lineat(file, 2), d);
  EXPECT_EQ(one.view.currentline, d);
  EXPECT_EQ(two.view.currentline, d);
  EXPECT_EQ(file.currentline, d);
  EXPECT_EQ(file.marks[6], nullptr);
  EXPECT_EQ(file.marks[8], d);
  EXPECT_EQ(linenumber(file, d), 2);
  expectsound(file);
  unlinkscreen(one);
  unlinkscreen(two);
}

TEST_F(LineStore, DeletingEveryLineLeavesEndOfFileNumberedOne) {
  FileBlock& file = addfile(editor, current, {"a", "b", "c"});
  deletelines(file, file.topoffile, file.endoffile);  // Top-of-File is skipped
  EXPECT_EQ(linenumber(file, file.endoffile), 1);
  EXPECT_EQ(file.size(), 0);
  EXPECT_EQ(file.topoffile->next, file.endoffile);
  // A range that starts at its own end is empty, so the recover list below still holds just the
  // three lines from before.
  deletelines(file, file.endoffile, file.endoffile);  // nothing to do
  EXPECT_EQ(recovered(editor), (std::vector<std::string>{"a", "b", "c"}));
  expectsound(file);
}

TEST_F(LineStore, RelinkingARangeKeepsEveryReferenceAndNumber) {
  FileBlock& file = addfile(editor, current, {"a", "b", "c", "d", "e"});
  ScreenLink screen;
  attachscreen(screen, file);
  LineRecord* b = lineat(file, 2);
  LineRecord* c = lineat(file, 3);
  LineRecord* d = lineat(file, 4);
  screen.view.currentline = c;
  file.currentline = b;
  file.marks[6] = d;
  // The size of the vector says how many lines to gather: three from b on, which makes e the line
  // after the run.
  std::vector<LineRecord*> lines(3);
  const GatheredRun run = gatherlines(file, b, lines);
  EXPECT_EQ(run.after, lineat(file, 5));
  EXPECT_EQ(lines, (std::vector<LineRecord*>{b, c, d}));
  // The same records in a new order, none left out or added. Pointers follow the record and not
  // the position: file.currentline stays on b, which moves from number 2 to 3.
  const std::vector<LineRecord*> order = {d, b, c};
  EXPECT_TRUE(relinklines(file, run, order));
  EXPECT_EQ(linesof(file), (std::vector<std::string>{"a", "d", "b", "c", "e"}));
  EXPECT_EQ(linenumber(file, d), 2);
  EXPECT_EQ(linenumber(file, c), 4);
  EXPECT_EQ(file.currentline, b);
  EXPECT_EQ(screen.view.currentline, c);
  EXPECT_EQ(file.marks[6], d);
  expectsound(file);
  unlinkscreen(screen);
}

// The numbers stay right through a new order whatever the file had counted:
// a run inside the lines counted from Top-of-File, from End-of-File, in the
// uncounted middle, or across the ends of the counted runs.
TEST_F(LineStore, RelinkingKeepsTheNumbersWhereverTheCountedRunsEnd) {
  // askedfromend is the number of the line to ask for near the end, or 0 to leave the lines there
  // uncounted.
  struct Case { const char* what; int first, count, askedfromend; };
  const Case cases[] = {
      {"inside the run from the top", 3, 4, 0},
      {"across the end of the run from the top", 1, 8, 0},
      {"inside the run from the end", 9, 3, 8},
      {"across the start of the run from the end", 3, 7, 9},
      {"the whole file", 1, 13, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Editor fresh;
    FileBlock* at = nullptr;
    FileBlock& file = addfile(fresh, at, {"l1", "l2", "l3", "l4", "l5", "l6", "l7", "l8", "l9", "l10", "l11", "l12"});
    // A line added after line 4 leaves the lines after it uncounted; asking for
    // one near the end counts it and those after it from End-of-File.
    std::string added = "new";
    addline(file, lineat(file, 4), added);
    if (c.askedfromend > 0) {
      LineRecord* line = file.endoffile;
      // Reaches the line by its links alone. End-of-File is number 14 here, so for 8 the walk
      // takes six steps back.
      for (int i = 13; i >= c.askedfromend; --i) line = line->previous;
      (void)linenumber(file, line);
    }
    (void)linenumber(file, lineat(file, 3));
    const std::vector<std::string> before = linesof(file);
    std::vector<LineRecord*> lines(static_cast<std::size_t>(c.count));
    const GatheredRun run = gatherlines(file, lineat(file, c.first), lines);
    std::vector<LineRecord*> reversed(lines.rbegin(), lines.rend());
    EXPECT_TRUE(relinklines(file, run, reversed));
    expectsound(file);
    std::vector<std::string> expected = before;
    std::reverse(expected.begin() + c.first - 1, expected.begin() + c.first - 1 + c.count);
    EXPECT_EQ(linesof(file), expected);
    for (int n = 1; n <= 13; ++n) EXPECT_EQ(lineat(file, n)->text(), expected[static_cast<std::size_t>(n - 1)]);
    // Asks each moved record for its number as well, since the loop above goes only from position
    // to text.
    for (std::size_t i = 0; i < reversed.size(); ++i) {
      EXPECT_EQ(linenumber(file, reversed[i]), c.first + static_cast<int>(i));
    }
    expectsound(file);
  }
}

TEST_F(LineStore, RecoveredLinesGoIntoAnyFileInTheListsOrder) {
  FileBlock& from = addfile(editor, current, {"a", "b", "c", "d"});
  deletelines(from, lineat(from, 2), lineat(from, 4));  // b c
  // The list now reads a, b, c: the later deletion stands before the earlier one.
  deletelines(from, lineat(from, 1), lineat(from, 2));  // a
  FileBlock& into = addfile(editor, current, {"x", "y"}, "other.txt");
  // The latest deletion first; End-of-File stands for the line before it.
  EXPECT_EQ(recoverlines(into, into.endoffile, 2), 2);
  EXPECT_EQ(linesof(into), (std::vector<std::string>{"x", "y", "a", "b"}));
  EXPECT_EQ(lineat(into, 4)->text(), "b");
  EXPECT_EQ(linenumber(into, into.endoffile), 5);
  // Asking for more lines than the list has is allowed; the result tells how many came back, here
  // the one left.
  EXPECT_EQ(recoverlines(into, into.topoffile, 5), 1);
  EXPECT_EQ(linesof(into), (std::vector<std::string>{"c", "x", "y", "a", "b"}));
  EXPECT_EQ(recoverlines(into, into.topoffile, 1), 0);
  EXPECT_EQ(editor.recoverhead, nullptr);
  expectsound(into);
  expectsound(from);
}

TEST_F(LineStore, OverlaylineAppliesTypedFields) {
  struct Case {
    std::string line, typed;
    // Columns count from 0 and end is the first one after the field, so "XY" in 2 to 4 replaces
    // "cd". A line shorter than first is filled up with blanks.
    int first, end, trunc;
    bool upper;
    std::string result;
    // Goes up once for the call and not for each character lost: "XYZW" loses two and still counts
    // 1.
    int truncations;
  };
  const Case cases[] = {
      {"abcdef", "XY", 2, 4, 511, false, "abXYef", 0},
      {"ab", "XY", 4, 6, 511, false, "ab  XY", 0},
      {"abcdef", "XYZ", 0, 2, 511, false, "XYcdef", 1},     // a non-blank beyond the field
      {"abcdef", "XY  ", 0, 2, 511, false, "XYcdef", 0},    // blanks beyond it do not count
      {"abcdef", "XYZW", 2, 6, 4, false, "abXYef", 1},      // end limited to TRUNC; the tail stays
      {"abcdef", "Q", 5, 8, 4, false, "abcdef", 1},         // the field lies beyond TRUNC
      {"abc", "x", 0, 1, 511, true, "XBC", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line + "/" + c.typed);
    FileBlock& file = addfile(editor, current, {c.line});
    file.trunc = static_cast<int16_t>(c.trunc);
    // Without mixed case the whole line is put in capitals, not just the typed part: "abc" with
    // "x" gives "XBC".
    file.casemixed = !c.upper;
    LineRecord* line = lineat(file, 1);
    int truncations = 0;
    Message message;
    EXPECT_EQ(overlayline(c.typed, c.first, c.end, file, line, truncations, message), 0);
    EXPECT_EQ(std::string(line->text()).substr(0, c.result.size()), c.result);
    EXPECT_EQ(truncations, c.truncations);
    expectsound(file);
  }
}

TEST(LineStoreFatal, AssignstringOfNoRecordEndsWith99) {
  std::string buffer;
  // EXPECT_EXIT runs the call in a child process, so its exit does not end the test run. The empty
  // pattern accepts any output.
  EXPECT_EXIT(assignstring(buffer, nullptr), ::testing::ExitedWithCode(99), "");
}

TEST(LinePool, FreedRecordsAreReusedAndLargeOnesStandAlone) {
  LinePool pool;
  LineRecord* a = pool.make("hello");
  pool.release(a);
  // Both texts have five characters, so the slot just freed is handed out again. From here on a
  // points at the new record.
  LineRecord* b = pool.make("world");
  EXPECT_EQ(a, b) << "same size class, same slot";
  std::string big(5000, 'x');
  LineRecord* large = pool.make(big);
  EXPECT_EQ(large->text(), big);
  EXPECT_EQ(pool.livecount(), 2u);
  pool.release(large);
  pool.release(b);
  EXPECT_EQ(pool.livecount(), 0u);
}

// At the end of the program the files, their undo journals and the recover
// list go without freeing a record on its own; the pool takes them all, the
// large records allocated singly too (a leak of one shows in the sanitizer
// builds).
TEST(LinePool, AbandonedLinesGoWithThePoolWhole) {
  Editor editor;
  editor.undo.on = true;
  FileBlock* current = nullptr;
  FileBlock& file = addfile(editor, current, {"a", std::string(5000, 'x'), "c", "d"});
  addfile(editor, current, {std::string(3000, 'y'), "f"}, "second.txt");
  startjournal(file);
  deletelines(file, lineat(file, 1), lineat(file, 3));  // kept by the journal, copied to the recover list
  std::string text = "changed";
  Message message;
  LineRecord* line = lineat(file, 1);
  ASSERT_EQ(replaceline(file, text, line, message), 0);
  // Counted before the files go. abandonlines has to come before ringhead is cleared, because the
  // files would otherwise release their records one by one and the count would drop.
  const std::size_t live = editor.linepool->livecount();
  abandonlines(editor);
  EXPECT_TRUE(editor.linepool->abandoned());
  editor.ringhead = nullptr;  // every file and journal goes
  EXPECT_EQ(editor.linepool->livecount(), live) << "no record was freed on its own";
}

}  // namespace
}  // namespace ostrel
