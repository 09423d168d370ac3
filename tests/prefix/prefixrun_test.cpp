// The prefix commands as the user types them: fields filled, the turn ended,
// the file and the screen looked at.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/textcolumns.h"
#include "prefix/savedpending.h"
#include "prefixfixture.h"
#include "screen/cursorrequest.h"
#include "store/prefixstore.h"
#include "store/linenumbers.h"

namespace ostrel {
namespace {

using testing::PrefixTest;
using Lines = std::vector<std::string>;
using Fields = std::vector<std::pair<int, std::string>>;

// Lines l1 .. l10 on rows 12 to 21, Top-of-File (line 0) on row 11,
// End-of-File (line 11) on row 22.
class PrefixRun : public PrefixTest {};

TEST_F(PrefixRun, LineAndBlockOperations) {
  struct Case {
    const char* name;
    Fields fields;
    Lines lines;
  };
  const Case cases[] = {
      {"3D", {{2, "3D"}}, {"l1", "l5", "l6", "l7", "l8", "l9", "l10"}},
      {"D3", {{2, "D3"}}, {"l1", "l5", "l6", "l7", "l8", "l9", "l10"}},
      {"D 3 with blanks around", {{2, " D 3 "}}, {"l1", "l5", "l6", "l7", "l8", "l9", "l10"}},
      {"D5 on the third-last line", {{8, "d5"}}, {"l1", "l2", "l3", "l4", "l5", "l6", "l7"}},
      {"D on Top-of-File deletes nothing", {{0, "d"}}, testing::numberedlines(10)},
      {"D on End-of-File deletes nothing", {{11, "d"}}, testing::numberedlines(10)},
      {"3D on Top-of-File deletes the two lines after it", {{0, "3d"}},
       {"l3", "l4", "l5", "l6", "l7", "l8", "l9", "l10"}},
      {"DD block", {{3, "dd"}, {5, "dd"}}, {"l1", "l2", "l6", "l7", "l8", "l9", "l10"}},
      {"DD from Top-of-File", {{0, "dd"}, {2, "dd"}}, {"l3", "l4", "l5", "l6", "l7", "l8", "l9", "l10"}},
      {"C with P on the first line", {{2, "c"}, {1, "p"}}, {"l2", "l1", "l2", "l3", "l4", "l5", "l6", "l7", "l8", "l9", "l10"}},
      {"C with F on Top-of-File", {{2, "c"}, {0, "f"}}, {"l2", "l1", "l2", "l3", "l4", "l5", "l6", "l7", "l8", "l9", "l10"}},
      {"C with F on End-of-File", {{2, "c"}, {11, "f"}}, {"l1", "l2", "l3", "l4", "l5", "l6", "l7", "l8", "l9", "l10", "l2"}},
      {"C with P on End-of-File", {{2, "c"}, {11, "p"}}, {"l1", "l2", "l3", "l4", "l5", "l6", "l7", "l8", "l9", "l10", "l2"}},
      {"F typed before its C", {{2, "f"}, {5, "c"}}, {"l1", "l2", "l5", "l3", "l4", "l5", "l6", "l7", "l8", "l9", "l10"}},
      {"C2 with B", {{2, "c2"}, {6, "b"}}, {"l1", "l2", "l3", "l4", "l5", "l2", "l3", "l6", "l7", "l8", "l9", "l10"}},
      {"CC block with F", {{2, "cc"}, {4, "cc"}, {7, "f"}},
       {"l1", "l2", "l3", "l4", "l5", "l6", "l7", "l2", "l3", "l4", "l8", "l9", "l10"}},
      {"CC block with P above it", {{1, "p"}, {4, "cc"}, {5, "cc"}},
       {"l4", "l5", "l1", "l2", "l3", "l4", "l5", "l6", "l7", "l8", "l9", "l10"}},
      {"CC from Top-of-File to End-of-File", {{0, "cc"}, {2, "cc"}, {11, "f"}},
       {"l1", "l2", "l3", "l4", "l5", "l6", "l7", "l8", "l9", "l10", "l1", "l2"}},
      {"MM to End-of-File, to the top", {{9, "mm"}, {11, "mm"}, {0, "f"}},
       {"l9", "l10", "l1", "l2", "l3", "l4", "l5", "l6", "l7", "l8"}},
      {"M with F", {{2, "m"}, {5, "f"}}, {"l1", "l3", "l4", "l5", "l2", "l6", "l7", "l8", "l9", "l10"}},
      {"MM moved below itself", {{2, "mm"}, {3, "mm"}, {5, "f"}},
       {"l1", "l4", "l5", "l2", "l3", "l6", "l7", "l8", "l9", "l10"}},
      {"MM moved above itself", {{1, "p"}, {9, "mm"}, {10, "mm"}},
       {"l9", "l10", "l1", "l2", "l3", "l4", "l5", "l6", "l7", "l8"}},
      {"R3", {{2, "r3"}}, {"l1", "l2", "l2", "l2", "l2", "l3", "l4", "l5", "l6", "l7", "l8", "l9", "l10"}},
      {"one double quote", {{2, "\""}}, {"l1", "l2", "l2", "l3", "l4", "l5", "l6", "l7", "l8", "l9", "l10"}},
      {"RR with count 2", {{2, "rr2"}, {3, "rr"}},
       {"l1", "l2", "l3", "l2", "l3", "l2", "l3", "l4", "l5", "l6", "l7", "l8", "l9", "l10"}},
      {"two double quotes, count at the lower end", {{2, "\"\""}, {3, "2\"\""}},
       {"l1", "l2", "l3", "l2", "l3", "l2", "l3", "l4", "l5", "l6", "l7", "l8", "l9", "l10"}},
      {"R on Top-of-File does nothing", {{0, "r"}}, testing::numberedlines(10)},
      {"A3 on End-of-File", {{11, "a3"}}, {"l1", "l2", "l3", "l4", "l5", "l6", "l7", "l8", "l9", "l10", " ", " ", " "}},
      {"A on Top-of-File", {{0, "a"}}, {" ", "l1", "l2", "l3", "l4", "l5", "l6", "l7", "l8", "l9", "l10"}},
      {"I2", {{5, "i2"}}, {"l1", "l2", "l3", "l4", "l5", " ", " ", "l6", "l7", "l8", "l9", "l10"}},
      {"operations on one turn, top to bottom", {{1, "d"}, {3, "a"}, {6, "dd"}, {7, "dd"}, {9, "r"}},
       {"l2", "l3", " ", "l4", "l5", "l8", "l9", "l9", "l10"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case on a file of its own.
    testing::PrefixScreen t;
    const Result result = t.enter(c.fields);
    EXPECT_EQ(result.rc, 0) << result.message;
    EXPECT_EQ(t.lines(), c.lines);
    EXPECT_EQ(t.messages(), std::vector<std::string>{});
    EXPECT_FALSE(haspendingprefix(t.f.file()));
  }
}

TEST_F(PrefixRun, AChangeIsCountedOnceAndAMoveTwice) {
  enter({{2, "dd"}, {4, "dd"}});
  EXPECT_EQ(f.file().changessincesave, 1);
  enter({{1, "m"}, {3, "f"}});
  EXPECT_EQ(f.file().changessincesave, 3);
  enter({{1, "/"}});
  EXPECT_EQ(f.file().changessincesave, 3);
}

TEST_F(PrefixRun, CursorGoesWhereTheHeaviestOperationSays) {
  // A adds a line and asks for the cursor on its text, D only for the
  // prefix area of the line after the deleted one: A weighs more.
  enter({{2, "d"}, {5, "a"}});
  EXPECT_EQ(lines(), (Lines{"l1", "l3", "l4", "l5", " ", "l6", "l7", "l8", "l9", "l10"}));
  EXPECT_EQ(linenumber(f.file(), cursorrequestline(f.file())), 5);
  EXPECT_EQ(f.file().cursorrequestcolumn, 1);
  EXPECT_EQ(f.file().cursorrequestpriority, 60);
  EXPECT_EQ(f.screen().cursorclaim, 59);
  // D5 on the third-last line leaves the cursor on End-of-File.
  clearcursorrequest(f.file());
  f.screen().cursorclaim = 0;
  enter({{8, "d5"}});
  EXPECT_EQ(cursorrequestline(f.file()), f.file().endoffile);
  EXPECT_EQ(f.file().cursorrequestcolumn, -1);
}

TEST_F(PrefixRun, MakeCurrentAndNameTheLine) {
  enter({{4, "/"}, {7, ".end"}});
  EXPECT_EQ(linenumber(f.file(), f.file().currentline), 4);
  EXPECT_EQ(linenumber(f.file(), f.screen().view.currentline), 4);
  // The name moves when another line takes it.
  EXPECT_EQ(enter({{2, ".end"}}).rc, 0);
  EXPECT_EQ(f.file().marks[kFirstPointSlot]->text(), "l2");
  const Result unnamed = enter({{3, "."}});
  EXPECT_EQ(unnamed.rc, 5);
  EXPECT_EQ(unnamed.message, "No name supplied");
}

TEST_F(PrefixRun, PairingAndPending) {
  // C and F on one Enter pair in either order (above); two C and one F: one
  // copy, and the other C pending.
  EXPECT_EQ(enter({{2, "c"}, {3, "c"}, {6, "f"}}).rc, 0);
  EXPECT_EQ(lines(), (Lines{"l1", "l2", "l3", "l4", "l5", "l6", "l2", "l7", "l8", "l9", "l10"}));
  EXPECT_TRUE(haspendingprefix(f.file()));
  EXPECT_EQ(f.file().marks[kPendingFirstSlot]->text(), "l3");
  // Shown again in its field, in the pending colour, and read back from there.
  EXPECT_EQ(shownfield(3), "C    ");
  EXPECT_EQ(readfield(3), "C    ");
  EXPECT_EQ(f.attribute(rowof(3), 0), f.file().colours[kPendingColour]);
  EXPECT_EQ(enter().rc, 0);
  EXPECT_EQ(shownfield(3), "C    ");
  // Typed over with blanks, it is gone.
  EXPECT_EQ(enter({{3, "     "}}).rc, 0);
  EXPECT_FALSE(haspendingprefix(f.file()));
  EXPECT_EQ(shownfield(3), "00003");
}

TEST_F(PrefixRun, TwoSourcesWithoutADestination) {
  const Result result = enter({{2, "c"}, {5, "m"}});
  EXPECT_EQ(result.rc, 5);
  EXPECT_EQ(result.message, "More than one pending prefix command");
  EXPECT_EQ(lines(), testing::numberedlines(10));
  // The first one was saved; the second is gone.
  EXPECT_EQ(shownfield(2), "C    ");
  EXPECT_EQ(shownfield(5), "00005");
}

TEST_F(PrefixRun, ABlockAndItsEndsAcrossTurns) {
  // The lower end first, then the upper end and the destination.
  enter({{4, "cc"}});
  EXPECT_EQ(shownfield(4), "CC   ");
  EXPECT_EQ(enter({{2, "cc"}}).rc, 0);
  EXPECT_EQ(shownfield(2), "CC   ");
  EXPECT_EQ(shownfield(4), "CC   ");
  EXPECT_EQ(enter({{9, "f"}}).rc, 0);
  EXPECT_EQ(lines(), (Lines{"l1", "l2", "l3", "l4", "l5", "l6", "l7", "l8", "l9", "l2", "l3", "l4", "l10"}));
  EXPECT_FALSE(haspendingprefix(f.file()));
  // A third end starts a new block.
  enter({{1, "dd"}, {2, "dd"}, {3, "dd"}});
  EXPECT_EQ(lines(), (Lines{"l3", "l4", "l5", "l6", "l7", "l8", "l9", "l2", "l3", "l4", "l10"}));
  EXPECT_EQ(shownfield(1), "DD   ");
}

TEST_F(PrefixRun, ABlockCopyAndABlockMoveShareOneDestination) {
  // The F pairs with the block that comes first; the other stays pending.
  const Result result = enter({{2, "cc"}, {3, "cc"}, {5, "mm"}, {6, "mm"}, {8, "f"}});
  EXPECT_EQ(result.rc, 0) << result.message;
  EXPECT_EQ(lines(), (Lines{"l1", "l2", "l3", "l4", "l5", "l6", "l7", "l8", "l2", "l3", "l9", "l10"}));
  EXPECT_EQ(shownfield(5), "MM   ");
  EXPECT_EQ(shownfield(6), "MM   ");
  EXPECT_EQ(enter({{11, "p"}}).rc, 0);
  EXPECT_EQ(lines(), (Lines{"l1", "l2", "l3", "l4", "l7", "l8", "l2", "l3", "l5", "l6", "l9", "l10"}));
}

TEST_F(PrefixRun, OverlapsChangeNothing) {
  struct Case {
    const char* name;
    Fields fields;
  };
  const Case cases[] = {
      {"F inside the CC block", {{2, "cc"}, {5, "cc"}, {3, "f"}}},
      {"B on the second line of a C2", {{2, "c2"}, {3, "b"}}},
      {"F inside C3", {{2, "c3"}, {4, "f"}}},
      {"D inside a DD block", {{2, "dd"}, {5, "dd"}, {4, "d"}}},
      {"a D3 reaching into a DD block", {{2, "d3"}, {4, "dd"}, {6, "dd"}}},
      {"DD blocks that cross", {{2, "dd"}, {4, "mm"}, {5, "dd"}, {6, "mm"}, {9, "f"}}},
      {"A inside a DD block", {{2, "dd"}, {4, "a"}, {5, "dd"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::PrefixScreen t;
    const Result result = t.enter(c.fields);
    EXPECT_EQ(result.rc, 5);
    EXPECT_EQ(result.message, "Block command overlap");
    EXPECT_EQ(t.lines(), testing::numberedlines(10));
    EXPECT_FALSE(haspendingprefix(t.f.file()));
  }
}

TEST_F(PrefixRun, AFaultyFieldIsReportedAndTheOthersRun) {
  const Result result = enter({{1, "3d3"}, {2, "d d"}, {3, "5"}, {4, "x"}, {6, "d"}});
  EXPECT_EQ(result.rc, 0);
  EXPECT_EQ(messages(), (std::vector<std::string>{"E:Prefix syntax error", "E:Prefix syntax error",
                                                  "E:Prefix error: no command", "E:Unknown prefix command X"}));
  EXPECT_EQ(lines(), (Lines{"l1", "l2", "l3", "l4", "l5", "l7", "l8", "l9", "l10"}));
}

TEST_F(PrefixRun, AReadOnlyFileIsNotChanged) {
  f.file().readonly = true;
  const Result result = enter({{1, "d"}});
  EXPECT_EQ(result.rc, 12);
  EXPECT_EQ(result.message, "File is read-only");
  EXPECT_EQ(lines(), testing::numberedlines(10));
  EXPECT_EQ(f.file().changessincesave, 0);
  // What changes no line still works.
  EXPECT_EQ(enter({{3, "/"}}).rc, 0);
  EXPECT_EQ(linenumber(f.file(), f.file().currentline), 3);
}

TEST_F(PrefixRun, ScaleAndTabLineOnARow) {
  // The current line is on row 11.
  EXPECT_EQ(enter({{0, "scale"}}).rc, 0);
  EXPECT_EQ(messages(), (std::vector<std::string>{"E:Scale line cannot be same as current line"}));
  EXPECT_FALSE(f.screen().view.scaleon);
  EXPECT_EQ(enter({{4, "scale"}}).rc, 0);
  EXPECT_EQ(f.screen().scalerow, 15);
  EXPECT_TRUE(f.screen().view.scaleon);
  EXPECT_EQ(f.screen().view.scale, (RowSetting{RowKind::FromTop, 15}));
  EXPECT_TRUE(f.file().scaleon);
  EXPECT_EQ(f.rowtext(15, 6, 10), "|...+....1");
  EXPECT_EQ(messages(), std::vector<std::string>{});
  // Line 4 now stands below the scale line, on row 16.
  EXPECT_EQ(rowof(4), 16);
  type(0, "tabl");
  EXPECT_EQ(enter().rc, 0);
  EXPECT_EQ(messages(), (std::vector<std::string>{"E:Tab line cannot be same as current line"}));
  EXPECT_EQ(enter({{3, "tabl"}}).rc, 0);
  EXPECT_EQ(f.screen().tabrow, 14);
  // Line 5 stands below both now.
  const int row = rowof(5);
  EXPECT_EQ(enter({{5, "scale"}}).rc, 0);
  EXPECT_EQ(f.screen().scalerow, row);
  // On the tab line's row: refused.
  f.screen().tabrow = static_cast<int16_t>(rowof(6));
  EXPECT_EQ(enter({{6, "scale"}}).rc, 0);
  EXPECT_EQ(messages(), (std::vector<std::string>{"E:Scale line cannot be same as tab line"}));
}

TEST_F(PrefixRun, TheFormattingCommandsArePairedAndCheckedAlready) {
  // Until the formatting operations are in, a lone block end waits as any
  // block end does, and overlaps are found.
  EXPECT_EQ(enter({{2, "tf"}}).rc, 0);
  EXPECT_EQ(shownfield(2), "TF   ");
  const Result overlap = enter({{3, "d"}, {5, "tf"}});
  EXPECT_EQ(overlap.message, "Block command overlap");
  EXPECT_EQ(lines(), testing::numberedlines(10));
}

// The formatting commands typed in the prefix area of a UTF-8 file count the
// columns its text shows (é one column, 中 and 文 two each), and SI indents
// the new line to the column where the text starts.
class PrefixUtf8 : public PrefixTest {
 protected:
  PrefixUtf8()
      : PrefixTest({"caf\xC3\xA9 \xE4\xB8\xAD\xE6\x96\x87", "\xE4\xB8\xAD\xE6\x96\x87", "caf\xC3\xA9 au",
                    "lait", "  \xE4\xB8\xAD"}) {
    f.editor.devices.utf8locale = true;
    f.file().encoding = Encoding::Utf8;
    f.file().zoneright = 20;
    draw();
  }
};

TEST_F(PrefixUtf8, TheFormattingCommandsCountColumns) {
  EXPECT_EQ(enter({{1, "ce"}, {2, "<"}, {3, "tf"}, {4, "tf"}}).rc, 0);
  EXPECT_EQ(lines(), (Lines{"     caf\xC3\xA9 \xE4\xB8\xAD\xE6\x96\x87", " \xE6\x96\x87", "caf\xC3\xA9 au lait",
                            "  \xE4\xB8\xAD"}));
  EXPECT_EQ(messages(), (std::vector<std::string>{"I:1 line truncated"}));
  clearcursorrequest(f.file());
  f.screen().cursorclaim = 0;
  EXPECT_EQ(enter({{4, "si"}}).rc, 0);
  EXPECT_EQ(linenumber(f.file(), cursorrequestline(f.file())), 5);
  EXPECT_EQ(f.file().cursorrequestcolumn, 3);
}

// A longer file, with the current line far from the top.
class PrefixScroll : public PrefixTest {
 protected:
  PrefixScroll() : PrefixTest(testing::numberedlines(60)) {}
  void show(int n) {
    f.file().currentline = testing::lineat(f.file(), n);
    f.screen().view.currentline = f.file().currentline;
    draw();
  }
};

TEST_F(PrefixScroll, APendingCopyWaitsOffTheScreenForItsDestination) {
  EXPECT_EQ(enter({{2, "c2"}}).rc, 0);
  EXPECT_EQ(shownfield(2), "C2   ");
  show(40);
  EXPECT_EQ(rowof(2), -1);
  EXPECT_TRUE(haspendingprefix(f.file()));
  // Turns go by without it.
  EXPECT_EQ(enter().rc, 0);
  EXPECT_TRUE(haspendingprefix(f.file()));
  EXPECT_EQ(enter({{45, "f"}}).rc, 0);
  Lines expected = testing::numberedlines(45);
  expected.insert(expected.end(), {"l2", "l3"});
  for (int i = 46; i <= 60; ++i) expected.push_back("l" + std::to_string(i));
  EXPECT_EQ(lines(), expected);
  EXPECT_FALSE(haspendingprefix(f.file()));
}

TEST_F(PrefixScroll, ABlockWithOneEndOnTheScreen) {
  enter({{5, "mm"}});
  show(30);
  enter({{35, "mm"}});
  // The upper end is off the screen, the lower one shown.
  EXPECT_EQ(shownfield(35), "MM   ");
  show(45);
  EXPECT_EQ(enter({{40, "p"}}).rc, 0);
  Lines expected;
  for (int i = 1; i <= 4; ++i) expected.push_back("l" + std::to_string(i));
  for (int i = 36; i <= 39; ++i) expected.push_back("l" + std::to_string(i));
  for (int i = 5; i <= 35; ++i) expected.push_back("l" + std::to_string(i));
  for (int i = 40; i <= 60; ++i) expected.push_back("l" + std::to_string(i));
  EXPECT_EQ(lines(), expected);
}

TEST(PrefixSaved, ClearingIt) {
  testing::ScreenFixture f(testing::numberedlines(3));
  FileBlock& file = f.file();
  EXPECT_FALSE(haspendingprefix(file));
  EXPECT_FALSE(clearpendingprefix(file));
  savemarker(file, testing::lineat(file, 2));
  EXPECT_TRUE(haspendingprefix(file));
  EXPECT_TRUE(clearpendingprefix(file));
  EXPECT_FALSE(haspendingprefix(file));
  EXPECT_EQ(file.prefixtexts[0], "     ");
  EXPECT_EQ(file.pendingcount, 0);
  // A deleted line takes its part of the pending command with it.
  PendingEntry entry;
  entry.name = "C";
  entry.code = 6;
  entry.count = 1;
  entry.firstline = testing::lineat(file, 2);
  savependingprefix(file, entry);
  deletelines(file, testing::lineat(file, 2), testing::lineat(file, 3));
  EXPECT_FALSE(haspendingprefix(file));
}

}  // namespace
}  // namespace ostrel
