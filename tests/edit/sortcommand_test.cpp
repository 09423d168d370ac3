/*
 * Runs sortcommand on small files and compares the line order, return code, message, current line
 * and change counts with a table of expected results. In the fixture tests make sets up the lines
 * and the current line, run hands the command text to the handler, and linesof reads the file
 * back. Further tests cover a pending prefix command and a named line, both of which live in the
 * file's marks. The RadixSort tests need no file: they call radixsort and sortpasses directly on
 * zero-based column ranges, with a stable comparison sort as the reference.
 */
#include "edit/sortcommand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "targets/points.h"
#include "edit/radixsort.h"
#include "editfixture.h"
#include "store/linerecord.h"
#include "store/linenumbers.h"
#include "store/prefixstore.h"

namespace ostrel {
namespace {

using testing::lineat;
using testing::linesof;
using Lines = std::vector<std::string>;

class Sort : public testing::EditFixture {};

TEST_F(Sort, OrdersTheRangeStablyByTheColumnPairs) {
  struct Case {
    std::string text;
    Lines lines;
    int from;
    bool ignorecase;
    Lines after;
    int line;   // the current line afterwards: the first line sorted
  };
  const Lines keys = {"bbbbb 1", "aaaaa 1", "bbbbb 2", "aaaaa 2", "ccccc"};
  // With "SORT 5 3 3 1 2" the first five lines are ordered by column 3, then by columns 1 to 2:
  // a1A and b2A come before a1B, a2B and b1B. The last two lines lie outside the count and stay,
  // although aaa would sort first.
  const Lines mixed = {"b1B", "a1A", "a2B", "b2A", "a1B", "zzz", "aaa"};
  const Lines apples = {"apple 1", "Apple 2", "banana", "APPLE 3"};
  const Case cases[] = {
      {"SORT * 1 5", keys, 1, false, {"aaaaa 1", "aaaaa 2", "bbbbb 1", "bbbbb 2", "ccccc"}, 1},
      {"SORT * A 1 5", keys, 1, false, {"aaaaa 1", "aaaaa 2", "bbbbb 1", "bbbbb 2", "ccccc"}, 1},
      // Descending keeps the order of equal keys: it is not the ascending order reversed.
      {"SORT * D 1 5", keys, 1, false, {"ccccc", "bbbbb 1", "bbbbb 2", "aaaaa 1", "aaaaa 2"}, 1},
      {"SORT * d 1 5", keys, 1, false, {"ccccc", "bbbbb 1", "bbbbb 2", "aaaaa 1", "aaaaa 2"}, 1},
      // The first pair is the most significant; a count sorts that many lines.
      {"SORT 5 3 3 1 2", mixed, 1, false, {"a1A", "b2A", "a1B", "a2B", "b1B", "zzz", "aaa"}, 1},
      {"SORT 2 1 1", {"z", "c", "b", "a"}, 2, false, {"z", "b", "c", "a"}, 2},
      {"SORT * 1 1", {"z", "c", "b", "a"}, 0, false, {"a", "b", "c", "z"}, 1},
      {"SORT /a/ 1 1", {"z", "c", "b", "a"}, 1, false, {"b", "c", "z", "a"}, 1},
      // A line shorter than the key counts as filled with blanks.
      {"SORT * 1 3", {"ab", "a", "a b", "aa"}, 1, false, {"a", "a b", "aa", "ab"}, 1},
      {"SORT * 1 *", {"ab", "a", "a b", "aa"}, 1, false, {"a", "a b", "aa", "ab"}, 1},
      // CASE IGNORE folds a to z only.
      {"SORT * 1 5", apples, 1, true, {"apple 1", "Apple 2", "APPLE 3", "banana"}, 1},
      {"SORT * 1 5", apples, 1, false, {"APPLE 3", "Apple 2", "apple 1", "banana"}, 1},
      {"SORT * 3 3 1 1", {"b 2", "a 2", "c 1", "a 1"}, 1, false, {"a 1", "c 1", "a 2", "b 2"}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    make(c.lines, c.from);
    file->caseignore = c.ignorecase;
    const Outcome out = run(sortcommand, c.text);
    EXPECT_EQ(out.rc, 0);
    EXPECT_EQ(out.message, "");
    EXPECT_EQ(linesof(*file), c.after);
    EXPECT_EQ(out.line, c.line);
    EXPECT_EQ(file->currentline->text(), c.after[static_cast<std::size_t>(c.line - 1)]);
    // A sort adds 2 to both counters, whatever the number of lines sorted.
    EXPECT_EQ(file->changessincesave, 2);
    EXPECT_EQ(file->changessinceautosave, 2);
    EXPECT_EQ(checkfile(*file), "");
  }
}

// The return code tells the kinds of refusal apart: 40 when nothing follows the target, 5 for bad
// or missing columns after it, 2 when the target gives no lines. "SORT *" and "SORT * A" therefore
// share a message but not a code.
TEST_F(Sort, RefusalsChangeNothing) {
  struct Case {
    std::string text;
    Lines lines;
    int from;
    int rc;
    std::string message;
  };
  // The lines stand in reverse order, so a sort that ran in spite of the refusal would show in the
  // text.
  const Lines three = {"c", "b", "a"};
  const Case cases[] = {
      {"SORT *", three, 1, 40, "No sort columns supplied"},
      {"SORT * ", three, 1, 40, "No sort columns supplied"},
      {"SORT * A", three, 1, 5, "No sort columns supplied"},
      {"SORT * 5", three, 1, 5, "Odd number of sort columns"},
      {"SORT * 1 2 3", three, 1, 5, "Odd number of sort columns"},
      {"SORT * 5 1", three, 1, 5, "Sort columns out of order"},
      {"SORT * 1 2 5 1", three, 1, 5, "Sort columns out of order"},
      {"SORT * 0 5", three, 1, 5, "Sort column out of range (1-255)"},
      {"SORT * 1 600", three, 1, 5, "Sort column out of range (1-255)"},
      {"SORT * 1 x", three, 1, 5, "Not a valid number: x"},
      {"SORT * B 1 5", three, 1, 5, "Not a valid number: B"},
      {"SORT 0 1 5", three, 1, 2, "Target line does not follow current line"},
      {"SORT :1 1 5", three, 3, 2, "Target line does not follow current line"},
      {"SORT /q/ 1 5", three, 1, 2, " Target \"q\" not found"},
      {"SORT * 1 5", {}, 0, 2, "Target line does not follow current line"},
      {"SORT * 1 5", three, 4, 2, "Target line does not follow current line"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text + " from line " + std::to_string(c.from));
    make(c.lines, c.from);
    const Outcome out = run(sortcommand, c.text);
    EXPECT_EQ(out.rc, c.rc);
    EXPECT_EQ(out.message, c.message);
    EXPECT_EQ(linesof(*file), c.lines);
    EXPECT_EQ(out.line, c.from);
    EXPECT_EQ(file->changessincesave, 0);
    EXPECT_EQ(checkfile(*file), "");
  }
}

// A range of one line succeeds with code 0 but counts no change, so the file does not become
// modified.
TEST_F(Sort, OneLineIsLeftAsItIs) {
  make({"b", "a"}, 1);
  const Outcome out = run(sortcommand, "SORT 1 1 5");
  EXPECT_EQ(out.rc, 0);
  EXPECT_EQ(linesof(*file), (Lines{"b", "a"}));
  EXPECT_EQ(file->changessincesave, 0);
}

TEST_F(Sort, RefusedWhileAPrefixCommandIsPending) {
  make({"b", "a"}, 1);
  file->marks[kPendingFirstSlot] = file->topoffile->next;  // a C waiting for its F
  const Outcome out = run(sortcommand, "SORT * 1 5");
  EXPECT_EQ(out.rc, 8);
  EXPECT_EQ(out.message, "Cannot sort. Pending prefix command.");
  EXPECT_EQ(linesof(*file), (Lines{"b", "a"}));
}

TEST_F(Sort, NamedLinesAndScreensFollowTheirLines) {
  make({"c", "b", "a", "end"}, 1);
  Message message;
  ASSERT_EQ(prefixpoint(*file, "B", lineat(*file, 2), message), 0);
  // Kept as a pointer, so that the check after the sort compares the record itself and not just
  // its text: a line outside the range must remain the same record.
  LineRecord* before = lineat(*file, 4);
  EXPECT_EQ(run(sortcommand, "SORT 3 1 1").rc, 0);
  EXPECT_EQ(linesof(*file), (Lines{"a", "b", "c", "end"}));
  const LineRecord* named = file->marks[kFirstPointSlot];
  ASSERT_NE(named, nullptr);
  EXPECT_EQ(named->text(), "b");
  EXPECT_EQ(linenumber(*file, named), 2);
  EXPECT_EQ(lineat(*file, 4), before);
  EXPECT_EQ(checkfile(*file), "");
}

// The radix sort against a comparison sort of the same keys, on lines of
// random lengths and characters (blanks, case pairs, bytes over 127 and
// below the blank), in both orders and with and without folding.
TEST(RadixSort, AgreesWithAStableComparisonSort) {
  // The fixed seed gives the same lines on each run, so a failure can be repeated.
  std::mt19937 random(12345);
  LinePool pool;
  const std::string alphabet = std::string("aAbB zZ\x01\x7f") + "\xe9\xff";
  std::vector<LineRecord*> records;
  for (int i = 0; i < 2000; ++i) {
    std::string text;
    // Lengths run from 0 to 11, so empty lines occur and many keys reach past the end of their
    // line.
    const int length = static_cast<int>(random() % 12);
    for (int k = 0; k < length; ++k) text += alphabet[random() % alphabet.size()];
    records.push_back(pool.make(text));
  }
  // Builds the reference key by joining the ranges in order of significance. Blanks fill the
  // columns past the end, so the keys of one SortKey all have the same length.
  const auto keyof = [](const LineRecord* line, const SortKey& key) {
    std::string folded;
    for (const auto& [first, last] : key.ranges) {
      for (int column = first; column <= last; ++column) {
        const auto at = static_cast<std::size_t>(column);
        char c = at < line->length ? line->data()[at] : ' ';
        if (key.ignorecase && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        folded += c;
      }
    }
    return folded;
  };
  // The ranges include overlapping and repeated ones. The range 20 to 30 lies past the longest
  // line, so its keys are all blank and the input order must come back unchanged.
  const SortKey keys[] = {
      {{{0, 3}}, false, false},
      {{{0, 3}}, true, false},
      {{{2, 2}, {0, 1}}, false, true},
      {{{1, 5}, {0, 9}}, true, true},
      {{{4, 4}, {4, 4}, {0, 0}}, false, false},
      {{{20, 30}}, false, false},
  };
  for (const SortKey& key : keys) {
    SCOPED_TRACE(std::to_string(key.ranges.size()) + " ranges from " + std::to_string(key.ranges[0].first) +
                 (key.descending ? " D" : " A") + (key.ignorecase ? " ignore" : ""));
    std::vector<LineRecord*> lines = records;
    std::vector<LineRecord*> scratch(lines.size());
    // The result is read through the returned span; the test does not assume which of the two
    // buffers holds it.
    const std::span<LineRecord*> sorted = radixsort(lines, scratch, key);
    std::vector<LineRecord*> expected = records;
    std::stable_sort(expected.begin(), expected.end(), [&](const LineRecord* a, const LineRecord* b) {
      const std::string ka = keyof(a, key);
      const std::string kb = keyof(b, key);
      const auto less = [](const std::string& x, const std::string& y) {
        // Plain char may be signed, which would put \xe9 and \xff below the blank, so the bytes
        // are compared as unsigned.
        return std::lexicographical_compare(x.begin(), x.end(), y.begin(), y.end(),
                                            [](char p, char q) { return static_cast<uint8_t>(p) < static_cast<uint8_t>(q); });
      };
      // Descending swaps the operands instead of reversing the result: equal keys still compare as
      // not less, and stable_sort keeps their input order.
      return key.descending ? less(kb, ka) : less(ka, kb);
    });
    // This compares pointers, so two lines with equal keys in the wrong order fail even when their
    // texts are the same.
    EXPECT_TRUE(std::equal(sorted.begin(), sorted.end(), expected.begin(), expected.end()));
  }
  for (LineRecord* record : records) pool.release(record);
}

TEST(RadixSort, PassesRunFromTheLeastSignificantColumn) {
  // From most to least significant the columns read 2, 0, 1, 2, 3. Dropping the second 2 leaves 2,
  // 0, 1, 3, and the passes run through that backwards. Each pass must be stable to keep the order
  // made by the passes before it.
  const SortKey key{{{2, 2}, {0, 1}, {2, 3}}, false, false};
  // The 2 of the first range is the most significant: the later passes
  // over column 2 are left out.
  EXPECT_EQ(sortpasses(key), (std::vector<int16_t>{3, 1, 0, 2}));
}

}  // namespace
}  // namespace ostrel
