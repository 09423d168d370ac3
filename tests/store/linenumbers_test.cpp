#include "store/linenumbers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/editor.h"
#include "store/fileblock.h"
#include "store/linestore.h"
#include "testfiles.h"

namespace ostrel {
namespace {

using testing::addfile;
using testing::lineat;

std::vector<std::string> numbered(int count) {
  std::vector<std::string> lines;
  for (int i = 1; i <= count; ++i) lines.push_back("line" + std::to_string(i));
  return lines;
}

class LineNumbers : public ::testing::Test {
 protected:
  FileBlock& make(int count) { return addfile(editor, current, numbered(count)); }

  // Every line's number against its position, asked in the given order
  // (asking moves the counted runs, so the order matters).
  void expectnumbers(const FileBlock& file, bool fromtheend = false) {
    ASSERT_EQ(checkfile(file), "");
    std::vector<const LineRecord*> lines;
    for (const LineRecord* r = file.topoffile; r != nullptr; r = r->next) lines.push_back(r);
    ASSERT_EQ(static_cast<int>(lines.size()), file.size() + 2);
    for (std::size_t k = 0; k < lines.size(); ++k) {
      const std::size_t i = fromtheend ? lines.size() - 1 - k : k;
      EXPECT_EQ(linenumber(file, lines[i]), static_cast<int32_t>(i));
      EXPECT_EQ(linenumbered(file, static_cast<int32_t>(i)), lines[i]);
    }
    EXPECT_EQ(checkfile(file), "");
  }

  Editor editor;
  FileBlock* current = nullptr;
};

// Changes near either end, each followed by numbers asked near it, from the
// top or from the end.
TEST_F(LineNumbers, EveryNumberStaysRightThroughChangesAnywhere) {
  struct Case {
    const char* name;
    int position;   // the change happens after this line
    bool remove;    // delete three lines instead of adding two
    int ask;        // a number asked for first (-1: none)
  };
  const Case cases[] = {
      {"add near the top", 2, false, 3},
      {"add near the end", 47, false, 48},
      {"delete near the top", 1, true, 2},
      {"delete near the end", 45, true, 46},
      {"add after Top-of-File", 0, false, -1},
      {"delete the last lines", 47, true, -1},
      {"add in the middle, ask at the end", 25, false, 49},
  };
  for (const Case& c : cases) {
    for (bool fromtheend : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (fromtheend ? ", asked from the end" : ", asked from the top"));
      Editor ed;
      FileBlock* cur = nullptr;
      FileBlock& file = addfile(ed, cur, numbered(50));
      // A line added and deleted again near the top leaves the numbers below it
      // unknown; asked for near the end, they are counted from there, so that the
      // change meets both runs.
      std::string scratch = "scratch";
      LineRecord* added = addline(file, lineat(file, 1), scratch);
      deletelines(file, added, added->next);
      EXPECT_EQ(linenumber(file, lineat(file, 40)), 40);
      ASSERT_EQ(checkfile(file), "");
      LineRecord* at = lineat(file, c.position);
      if (c.remove) {
        deletelines(file, at->next, lineat(file, c.position + 4));
      } else {
        std::string one = "new1", two = "new2";
        addline(file, addline(file, at, one), two);
      }
      ASSERT_EQ(checkfile(file), "");
      if (c.ask >= 0) {
        EXPECT_EQ(linenumber(file, lineat(file, c.ask)), c.ask);
      }
      expectnumbers(file, fromtheend);
      EXPECT_EQ(file.size(), c.remove ? 47 : 52);
    }
  }
}

TEST_F(LineNumbers, ReplacingTheEndOfACountedRunKeepsTheRun) {
  FileBlock& file = make(10);
  LineRecord* fifth = linenumbered(file, 5);
  deletelines(file, lineat(file, 6), lineat(file, 7));   // the run from the top ends at line 5
  Message message;
  std::string text = "five";
  ASSERT_EQ(replaceline(file, text, fifth, message), 0);
  ASSERT_EQ(checkfile(file), "");
  EXPECT_EQ(linenumber(file, fifth), 5);
  expectnumbers(file);
}

TEST_F(LineNumbers, TargetsOfAnyNumberClampToTheSentinels) {
  FileBlock& file = make(5);
  EXPECT_EQ(linenumbered(file, -3), file.topoffile);
  EXPECT_EQ(linenumbered(file, 0), file.topoffile);
  EXPECT_EQ(linenumbered(file, 6), file.endoffile);
  EXPECT_EQ(linenumbered(file, 1000000), file.endoffile);
  EXPECT_EQ(linenumber(file, file.endoffile), 6);
}

TEST_F(LineNumbers, DeletedLinesHaveNoNumberUntilLinkedBackAndRenumbered) {
  FileBlock& file = make(8);
  deletelines(file, lineat(file, 2), lineat(file, 5));   // line2 .. line4
  LineRecord* head = editor.recoverhead;
  ASSERT_NE(head, nullptr);
  EXPECT_EQ(linenumber(file, head), 0);
  EXPECT_EQ(linenumber(file, head->next), 0);

  // Linked back by hand after line 1, as RECOVER does, then renumbered.
  LineRecord* last = head->next->next;
  editor.recoverhead = nullptr;
  LineRecord* after = lineat(file, 1);
  last->next = after->next;
  after->next->previous = last;
  after->next = head;
  head->previous = after;
  EXPECT_NE(checkfile(file), "") << "the checker sees the file's count is wrong";
  renumber(file, head);
  EXPECT_EQ(testing::linesof(file), numbered(8));
  expectnumbers(file, true);
}

TEST_F(LineNumbers, RenumberAfterMovingLinesByHand) {
  FileBlock& file = make(20);
  // The numbers near the end are counted before the move.
  EXPECT_EQ(linenumber(file, lineat(file, 18)), 18);
  // line3 .. line5 move after line 15; the first line that changed is the one after line 2.
  LineRecord* first = lineat(file, 3);
  LineRecord* last = lineat(file, 5);
  LineRecord* before = first->previous;
  LineRecord* to = lineat(file, 15);
  before->next = last->next;
  last->next->previous = before;
  last->next = to->next;
  to->next->previous = last;
  to->next = first;
  first->previous = to;
  renumber(file, before->next);
  EXPECT_EQ(linenumber(file, first), 13);
  EXPECT_EQ(linenumber(file, lineat(file, 16)), 16);
  expectnumbers(file);
}

}  // namespace
}  // namespace ostrel
