// The editing commands on UTF-8 text: every column they name counts what the
// terminal shows (a character with its marks one column, a wide character
// two), and the same bytes in a BYTES file give the byte results of today.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "edit/change.h"
#include "edit/columncommands.h"
#include "edit/hextype.h"
#include "edit/inputcommands.h"
#include "edit/movecommands.h"
#include "edit/sortcommand.h"
#include "edit/splitjoin.h"
#include "edit/textcommands.h"
#include "editfixture.h"

namespace ostrel {
namespace {

using testing::linesof;
using Lines = std::vector<std::string>;

#define E_ACUTE "\xC3\xA9"
#define ZHONG "\xE4\xB8\xAD"
#define E_MARK "e\xCC\x81"
#define SHARP_S "\xC3\x9F"

constexpr bool kBytes = false;
constexpr bool kUtf8 = true;

struct Settings {
  int from = 1;          // the current line's number
  int pointer = 1;
  int zoneleft = 1;
  int zoneright = 511;
  int trunc = 511;
};

struct Case {
  testing::Handler handler;
  std::string text;
  Lines lines;
  bool utf8 = kUtf8;
  Settings settings{};
  int rc = 0;
  Lines after{};
  int pointer = 0;       // checked when not 0
};

class Utf8Columns : public testing::EditFixture {
 protected:
  void check(const Case& c) {
    SCOPED_TRACE(c.text + (c.utf8 ? " (UTF-8)" : " (BYTES)") + " on \"" + c.lines.front() + "\"");
    file = c.utf8 ? &testing::addutf8file(editor, current, c.lines) : &testing::addfile(editor, current, c.lines);
    file->currentline = testing::lineat(*file, c.settings.from);
    file->columnpointer = static_cast<int16_t>(c.settings.pointer);
    file->zoneleft = static_cast<int16_t>(c.settings.zoneleft);
    file->zoneright = static_cast<int16_t>(c.settings.zoneright);
    file->trunc = static_cast<int16_t>(c.settings.trunc);
    const Outcome out = run(c.handler, c.text);
    EXPECT_EQ(out.rc, c.rc) << out.message;
    EXPECT_EQ(linesof(*file), c.after.empty() ? c.lines : c.after);
    if (c.pointer != 0) {
      EXPECT_EQ(file->columnpointer, c.pointer);
    }
    EXPECT_TRUE(checkfile(*file).empty());
  }
  void check(const std::vector<Case>& cases) {
    for (const Case& c : cases) check(c);
  }
};

Settings zone(int left, int right) { return {1, 1, left, right, 511}; }
Settings trunc(int column) { return {1, 1, 1, column, column}; }
Settings pointer(int column) { return {1, column, 1, 511, 511}; }

TEST_F(Utf8Columns, ChangeKeepsToTheZoneColumns) {
  check({
      {changecommand, "C /" E_ACUTE "/E/", {"a" E_ACUTE "b"}, kUtf8, zone(2, 3), 0, {"aEb"}},
      {changecommand, "C /b/X/", {"a" E_ACUTE "b"}, kUtf8, zone(2, 3), 0, {"a" E_ACUTE "X"}},
      {changecommand, "C /" E_ACUTE "b/Z/", {"a" E_ACUTE "b"}, kUtf8, zone(2, 3), 0, {"aZ"}},
      {changecommand, "C /a/X/", {"a" E_ACUTE "b"}, kUtf8, zone(2, 3), 4},
      {changecommand, "C /" E_ACUTE "b/Z/", {"a" E_ACUTE "b"}, kUtf8, zone(1, 2), 4},
      {changecommand, "C //X/", {"a" E_ACUTE "b"}, kUtf8, zone(3, 3), 0, {"a" E_ACUTE "Xb"}},
      // The same bytes as bytes: b stands in column 4, outside the zone.
      {changecommand, "C /b/X/", {"a" E_ACUTE "b"}, kBytes, zone(2, 3), 4},
      // A wide character half inside the zone is not in it.
      {changecommand, "C /" ZHONG "/X/", {"a" ZHONG "b"}, kUtf8, zone(3, 4), 4},
      {changecommand, "C /" ZHONG "/X/", {"a" ZHONG "b"}, kUtf8, zone(2, 3), 0, {"aXb"}},
      // An e with a combining accent is one character: a bare e is not in it.
      {changecommand, "C /e/E/", {E_MARK "x"}, kUtf8, zone(1, 511), 4},
      {changecommand, "C /" E_MARK "/E/", {E_MARK "x"}, kUtf8, zone(1, 511), 0, {"Ex"}},
      {changecommand, "C /" SHARP_S "/ss/ * *", {SHARP_S "a" SHARP_S}, kUtf8, zone(1, 511), 0, {"ssass"}},
  });
}

TEST_F(Utf8Columns, ChangeStopsAtTruncWithoutCuttingACharacter) {
  check({
      // Width 5 grows to 6 past TRUNC 5: the wide character that would end
      // past it goes, the replacement stays whole.
      {changecommand, "C /b/BB/", {"ab" ZHONG "d"}, kUtf8, trunc(5), 0, {"aBB" ZHONG}},
      {changecommand, "C /d/" ZHONG "/", {"abcd"}, kUtf8, trunc(4), 0, {"abc"}},
      // A wide character across TRUNC belongs to the tail, which keeps its
      // columns.
      {changecommand, "C /a/A/", {"abc" ZHONG "x"}, kUtf8, trunc(4), 0, {"Abc" ZHONG "x"}},
      {changecommand, "C /a/AA/", {"abc" ZHONG "x"}, kUtf8, trunc(4), 0, {"AAb" ZHONG "x"}},
  });
}

TEST_F(Utf8Columns, ColumnTargetsAndClocateCountColumns) {
  check({
      {clocatecommand, "CL /b/", {"a" ZHONG "b"}, kUtf8, pointer(1), 0, {}, 4},
      {clocatecommand, "CL /b/", {"a" ZHONG "b"}, kBytes, pointer(1), 0, {}, 5},
      {clocatecommand, "CL /" ZHONG "/", {"a" ZHONG "b"}, kUtf8, pointer(1), 0, {}, 2},
      {clocatecommand, "CL -/a/", {"a" ZHONG "b"}, kUtf8, pointer(4), 0, {}, 1},
      // On either half of a wide character the pointer stands on it.
      {clocatecommand, "CL /b/", {"a" ZHONG "b"}, kUtf8, pointer(2), 0, {}, 4},
      {clocatecommand, "CL -/" ZHONG "/", {"a" ZHONG "b"}, kUtf8, pointer(3), 2},
      {clocatecommand, "CL -/" ZHONG "/", {"a" ZHONG "b"}, kUtf8, pointer(4), 0, {}, 2},
      {clocatecommand, "CL ~/" ZHONG "/", {"a" ZHONG ZHONG "xyz"}, kUtf8, pointer(2), 0, {}, 6},
      {clocatecommand, "CL /e/", {"x" E_MARK "e"}, kUtf8, pointer(1), 0, {}, 3},
      {clocatecommand, "CL /" E_ACUTE "/", {"x" E_ACUTE "y" E_ACUTE}, kUtf8, pointer(2), 0, {}, 4},
      {clocatecommand, "CL :3", {"a" ZHONG "b"}, kUtf8, pointer(1), 0, {}, 3},
  });
}

TEST_F(Utf8Columns, LocateSearchesTheZoneColumns) {
  // 中 fills columns 1 and 2 of the first line, 2 and 3 of the second.
  const Lines lines{ZHONG "b", "x" ZHONG};
  const Settings zone23{0, 1, 2, 3, 511};
  check({
      {locatecommand, "L /" ZHONG "/", lines, kUtf8, zone23, 0},
      {locatecommand, "L /" ZHONG "/", lines, kBytes, zone23, 2},
      // A string ending in a blank matches at the end of a line narrower
      // than the zone, the width counted in columns.
      {locatecommand, "L /" E_ACUTE "b /", {"x", "a" E_ACUTE "b"}, kUtf8, {1, 1, 1, 4, 511}, 0},
      {locatecommand, "L /" E_ACUTE "b /", {"x", "a" E_ACUTE "b"}, kUtf8, {1, 1, 1, 3, 511}, 2},
      {locatecommand, "L /" E_ACUTE "b /", {"x", "a" E_ACUTE "b"}, kBytes, {1, 1, 1, 4, 511}, 2},
  });
  file = &testing::addutf8file(editor, current, lines);
  file->zoneleft = 2;
  file->zoneright = 3;
  EXPECT_EQ(run(locatecommand, "L /" ZHONG "/").line, 2);
  EXPECT_EQ(editor.command.lastmatch.first, 1);
  EXPECT_EQ(editor.command.lastmatch.last, 2);
}

TEST_F(Utf8Columns, TruncFiveWithWideCharacters) {
  check({
      {inputcommand, "I ab" ZHONG ZHONG, {"x"}, kUtf8, trunc(5), 0, {"x", "ab" ZHONG}},
      {inputcommand, "I abc" ZHONG, {"x"}, kUtf8, trunc(5), 0, {"x", "abc" ZHONG}},
      {inputcommand, "I abc" ZHONG, {"x"}, kBytes, trunc(5), 0, {"x", "abc\xE4\xB8"}},
      {cinsertcommand, "CIN " ZHONG ZHONG, {"abc"}, kUtf8, {1, 4, 1, 5, 5}, 0, {"abc" ZHONG}},
      {creplacecommand, "CREP " ZHONG, {"abcd"}, kUtf8, {1, 5, 1, 5, 5}, 0, {"abcd"}},
      {overlaycommand, "OVERLAY ab" ZHONG ZHONG, {"x"}, kUtf8, {1, 1, 1, 5, 5}, 0, {"ab" ZHONG}},
  });
}

TEST_F(Utf8Columns, ColumnCommandsTakeWholeCharacters) {
  check({
      {cdeletecommand, "CDEL 1", {"a" E_ACUTE "b"}, kUtf8, pointer(2), 0, {"ab"}, 2},
      {cdeletecommand, "CDEL 1", {"a" E_ACUTE "b"}, kBytes, pointer(2), 0, {"a\xA9" "b"}, 2},
      {cdeletecommand, "CDEL 1", {"a" ZHONG "b"}, kUtf8, pointer(2), 0, {"ab"}},
      {cdeletecommand, "CDEL 1", {"a" ZHONG "b"}, kUtf8, pointer(3), 0, {"ab"}},
      {cdeletecommand, "CDEL 1", {"a" E_MARK "b"}, kUtf8, pointer(2), 0, {"ab"}},
      {cdeletecommand, "CDEL /b/", {"a" ZHONG E_ACUTE "b"}, kUtf8, pointer(2), 0, {"ab"}, 2},
      {cinsertcommand, "CIN X", {"a" ZHONG "b"}, kUtf8, pointer(3), 0, {"aX" ZHONG "b"}},
      {cinsertcommand, "CIN X", {"a" ZHONG "b"}, kUtf8, pointer(4), 0, {"a" ZHONG "Xb"}},
      {cinsertcommand, "CIN X", {"a" E_MARK "b"}, kUtf8, pointer(3), 0, {"a" E_MARK "Xb"}},
      {cinsertcommand, "CIN X", {"a" E_ACUTE}, kUtf8, pointer(9), 0, {"a" E_ACUTE "X"}},
      // Over half of a wide character the whole one goes, a blank keeping
      // the column of its other half.
      {creplacecommand, "CREP X", {"a" ZHONG "b"}, kUtf8, pointer(2), 0, {"aX b"}},
      {creplacecommand, "CREP X", {"a" ZHONG "b"}, kUtf8, pointer(3), 0, {"a Xb"}},
      {creplacecommand, "CREP " ZHONG, {"abcd"}, kUtf8, pointer(2), 0, {"a" ZHONG "d"}},
      {creplacecommand, "CREP X", {"a" E_MARK "b"}, kUtf8, pointer(2), 0, {"aXb"}},
      {creplacecommand, "CREP X", {"a" E_ACUTE "b"}, kBytes, pointer(2), 0, {"aX\xA9" "b"}},
      {coverlaycommand, "COV _", {"a" E_ACUTE "b"}, kUtf8, pointer(2), 0, {"a b"}},
      {coverlaycommand, "COV  X", {"a" E_ACUTE "b"}, kUtf8, pointer(2), 0, {"a" E_ACUTE "X"}},
      {coverlaycommand, "COV  X", {ZHONG "ab"}, kUtf8, pointer(1), 0, {" Xab"}},
  });
}

TEST_F(Utf8Columns, SplitAndJoinAtAColumnAfterAWideCharacter) {
  check({
      {splitcommand, "SPLIT 3", {ZHONG "ab"}, kUtf8, {}, 0, {ZHONG, "ab"}},
      {splitcommand, "SPLIT 4", {ZHONG "ab"}, kUtf8, {}, 0, {ZHONG "a", "b"}},
      {splitcommand, "SPLIT 4", {ZHONG "ab"}, kBytes, {}, 0, {ZHONG, "ab"}},
      {splitcommand, "SPLIT 3", {E_MARK E_ACUTE "x"}, kUtf8, {}, 0, {E_MARK E_ACUTE, "x"}},
      {joincommand, "JOIN 3", {ZHONG "xy", "zz"}, kUtf8, {}, 0, {ZHONG "zz"}},
      {joincommand, "JOIN 6", {ZHONG "xy", "zz"}, kUtf8, {}, 0, {ZHONG "xy zz"}},
      {joincommand, "JOIN 4", {ZHONG "xy", "zz"}, kBytes, {}, 0, {ZHONG "zz"}},
      // The next line gives what fits in TRUNC 5, never part of a character.
      {joincommand, "JOIN", {"ab", ZHONG ZHONG}, kUtf8, trunc(5), 0, {"ab " ZHONG, ZHONG}},
      {joincommand, "JOIN", {"ab" ZHONG, "cd"}, kUtf8, trunc(6), 0, {"ab" ZHONG " c", "d"}},
  });
}

TEST_F(Utf8Columns, SortKeysAreTheColumnsOrderedByTheirBytes) {
  const Lines accented{"b x", E_ACUTE " y", "e z", "a w"};
  check({
      {sortcommand, "SORT * 1 1", accented, kUtf8, {}, 0, {"a w", "b x", "e z", E_ACUTE " y"}},
      {sortcommand, "SORT * D 1 1", accented, kUtf8, {}, 0, {E_ACUTE " y", "e z", "b x", "a w"}},
      {sortcommand, "SORT * 3 3", accented, kUtf8, {}, 0, {"a w", "b x", E_ACUTE " y", "e z"}},
      // As bytes, column 3 of the accented line is its blank.
      {sortcommand, "SORT * 3 3", {E_ACUTE " b", "e a"}, kBytes, {}, 0, {E_ACUTE " b", "e a"}},
      {sortcommand, "SORT * 3 3", {E_ACUTE " b", "e a"}, kUtf8, {}, 0, {"e a", E_ACUTE " b"}},
      {sortcommand, "SORT * 3 3", {"xyb", ZHONG "a"}, kUtf8, {}, 0, {ZHONG "a", "xyb"}},
      {sortcommand, "SORT * 2 2", {E_MARK "b", "ea"}, kUtf8, {}, 0, {"ea", E_MARK "b"}},
      {sortcommand, "SORT * 1 1 3 3", {SHARP_S "xb", "ssa", SHARP_S "ya"}, kUtf8, {}, 0,
       {"ssa", SHARP_S "ya", SHARP_S "xb"}},
  });
}

TEST_F(Utf8Columns, CaseCommandsChangeTheZoneColumns) {
  check({
      {uppercascommand, "UPPER", {E_ACUTE "ab"}, kUtf8, zone(2, 2), 0, {E_ACUTE "Ab"}},
      {uppercascommand, "UPPER", {E_ACUTE "ab"}, kBytes, zone(2, 2), 0},
      {uppercascommand, "UPPER", {ZHONG "ab"}, kUtf8, zone(2, 3), 0, {ZHONG "Ab"}},
  });
}

TEST(Utf8Find, BlanksStandOnColumns) {
  struct Row {
    std::string line;
    std::string operand;
    int column;
    Encoding encoding;
    bool matches;
  };
  const Row rows[] = {
      {ZHONG "x", "  x", 1, Encoding::Utf8, true},
      {ZHONG "x", " x", 1, Encoding::Utf8, false},
      {ZHONG "x", "   x", 1, Encoding::Bytes, true},
      {"a" E_ACUTE "b", "a" E_ACUTE "b", 1, Encoding::Utf8, true},
      {"a" E_ACUTE "b", "_", 2, Encoding::Utf8, false},
      {"a" ZHONG "b", "b", 4, Encoding::Utf8, true},
      {"a" ZHONG "b", ZHONG, 3, Encoding::Utf8, false},
      {E_MARK "x", "e", 1, Encoding::Utf8, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.line + " / " + r.operand);
    EXPECT_EQ(findmatches(r.line, r.operand, r.column, false, r.encoding), r.matches);
  }
}

TEST(Utf8Hextype, CharactersStandUnderTheirFirstByte) {
  EXPECT_EQ(hexrows("a" E_ACUTE, Encoding::Utf8), (std::vector<std::string>{"61C3A9", " a " E_ACUTE "  "}));
  EXPECT_EQ(hexrows(ZHONG, Encoding::Utf8), (std::vector<std::string>{"E4B8AD", " " ZHONG "   "}));
  // A piece of 39 bytes ends before the character it would cut.
  const std::string line = std::string(38, 'a') + E_ACUTE;
  const std::vector<std::string> rows = hexrows(line, Encoding::Utf8);
  ASSERT_EQ(rows.size(), 4U);
  EXPECT_EQ(rows[2], "C3A9");
}

}  // namespace
}  // namespace ostrel
