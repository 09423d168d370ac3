// Flowing, justifying, centring and shifting ranges of lines, run as the
// prefix queue runs them, on a file shown on an 80-column screen (a text
// width of 74 with the prefix area on the left).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/textcolumns.h"
#include "format/format.h"
#include "screenfixture.h"
#include "store/linestore.h"
#include "store/pieces.h"
#include "store/linenumbers.h"
#include "testfiles.h"
#include "testmessages.h"

namespace ostrel {
namespace {

using testing::lineat;
using testing::linesof;
using testing::postedtexts;
using testing::ScreenFixture;
using Lines = std::vector<std::string>;

// What one run of a routine left behind, held as line numbers so that a case can compare it with
// plain integers. A -1 means that the pointer was null: a routine that places no cursor gives
// cursor -1.
struct Outcome {
  int rc = 0;
  std::string message;
  int first = -1;    // the range's ends and the cursor line afterwards, by number
  int second = -1;
  int cursor = -1;
};

// Runs the routine over lines first..second (by number) of the fixture's file.
Outcome run(ScreenFixture& f, FormatFn* routine, int first, int second, int count = 1) {
  // The range is built from numbers counted before the routine runs: 0 is the Top-of-File line and
  // one past the last text line is End-of-File, so 0 and 3 span the whole of a two-line file. The
  // routine takes the range as a variable and moves its ends to the lines that stand there
  // afterwards.
  FormatRange range{lineat(f.file(), first), lineat(f.file(), second), count, &f.screen()};
  FormatCursor cursor;
  Message message;
  Outcome outcome;
  outcome.rc = routine(f.file(), range, cursor, message, &countonly);
  outcome.message = message.str();
  // These numbers are taken after the call, on the changed file. They therefore show where the
  // ends of the new block lie, not where the old block was.
  outcome.first = range.first != nullptr ? linenumber(f.file(), range.first) : -1;
  outcome.second = range.second != nullptr ? linenumber(f.file(), range.second) : -1;
  outcome.cursor = cursor.line != nullptr ? linenumber(f.file(), cursor.line) : -1;
  // The column must still be -1 after the call, so none of the routines may place the cursor
  // within the line. This check and the two store checks below run for every case that goes
  // through here, so a case that looks at rc alone still proves that the file and the recover list
  // are intact.
  EXPECT_EQ(cursor.column, -1);
  EXPECT_EQ(checkfile(f.file()), "");
  EXPECT_EQ(checkrecoverlist(f.editor), "");
  return outcome;
}

// ZONE left right on the fixture's file.
void zoned(ScreenFixture& f, int left, int right) {
  // Both zone columns count from 1 and belong to the zone, so ZONE 5 30 is 26 columns wide with an
  // indentation of four blanks.
  f.file().zoneleft = static_cast<int16_t>(left);
  f.file().zoneright = static_cast<int16_t>(right);
}

// Ten columns more than the 20-column zone it is used with: the first 20 fill a line, and the
// other 10 go on as an ordinary word, with " end" behind them.
const std::string kThirty(30, 'w');
const std::string kTwenty(20, 't');

TEST(TextFlow, CutsTheBlockToTheMargins) {
  struct Case {
    const char* name;
    Lines lines;
    int zoneleft, zoneright;
    int first, second;
    Lines after;
  };
  // Words joined by blanks may fill at most one column less than the zone's width. For 1 to 20
  // "abcdefghi abcdefghij" is 9 + 1 + 10 = 20 columns, one too many, so the second word moves
  // down. For 5 to 30 the limit is 25, which "the quick brown fox jumps" just meets. A single word
  // may fill the whole width.
  const Case cases[] = {
      {"zone 1 20: words of at most 19 columns, single blanks",
       {"the quick brown", "  fox   jumps over", "the lazy dog"}, 1, 20, 1, 3,
       {"the quick brown fox", "jumps over the lazy", "dog"}},
      {"zone 5 30: every new line indented by four blanks",
       {"the quick brown fox jumps", "over the lazy dog again and again"}, 5, 30, 1, 2,
       {"    the quick brown fox jumps", "    over the lazy dog again", "    and again"}},
      {"a word longer than the width is cut at it", {kThirty + " end"}, 1, 20, 1, 1,
       {std::string(20, 'w'), std::string(10, 'w') + " end"}},
      {"a word that would end on the last column moves down",
       {"abcdefghi abcdefghij x"}, 1, 20, 1, 1, {"abcdefghi", "abcdefghij x"}},
      {"a word of the whole width leaves no blank in front of the next line",
       {kTwenty + " next"}, 1, 20, 1, 1, {kTwenty, "next"}},
      {"blank lines vanish: two paragraphs become one",
       {"one two", " ", "three", "four"}, 1, 20, 1, 4, {"one two three four"}},
      {"Top-of-File and End-of-File as the ends: the whole file",
       {"a b", "c d"}, 1, 20, 0, 3, {"a b c d"}},
      {"only the block changes", {"keep", "x y", "z", "stay"}, 1, 20, 2, 3, {"keep", "x y z", "stay"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh file for each case, since the routine rewrites it; the zone must be set before the
    // run because the margins are read from it.
    ScreenFixture f(c.lines);
    zoned(f, c.zoneleft, c.zoneright);
    const Outcome o = run(f, textflow, c.first, c.second);
    EXPECT_EQ(o.rc, 0);
    EXPECT_EQ(linesof(f.file()), c.after);
  }
}

TEST(TextFlow, TheNewLinesReplaceTheBlockAndTheOldOnesCanBeRecovered) {
  ScreenFixture f({"head", "alpha beta", "gamma", "tail"});
  // The limit is now 11 columns: "alpha beta" takes 10 and with "gamma" it would take 16, so the
  // block flows into the same two lines as before. With the text unchanged, only the change count
  // and the recover list can show that the lines were replaced.
  f.file().zoneright = 12;
  const Outcome o = run(f, textflow, 2, 3);
  EXPECT_EQ(linesof(f.file()), (Lines{"head", "alpha beta", "gamma", "tail"}));
  EXPECT_EQ(o.rc, 0);
  EXPECT_EQ(o.first, 2);
  EXPECT_EQ(o.second, 3);
  EXPECT_EQ(o.cursor, 2);
  // The whole block counts as one change, although two lines were replaced.
  EXPECT_EQ(f.file().changessincesave, 1);
  // The old lines went to the recover list, in their order.
  ASSERT_NE(f.editor.recoverhead, nullptr);
  EXPECT_EQ(f.editor.recoverhead->text(), "alpha beta");
  EXPECT_EQ(f.editor.recoverhead->next->text(), "gamma");
  EXPECT_EQ(f.port.rowtext(24).substr(0, 11), " Flowing...");
}

TEST(TextFlow, DefaultMarginsUseTheScreenTextWidth) {
  std::string words;
  // Each word brings its own blank, so n words fill 5n - 1 columns once the last blank is dropped.
  // Fourteen give 69; fifteen would give 74, the full text width, which joined words may not
  // reach. Thirty words thus make lines of 14, 14 and 2.
  for (int i = 0; i < 30; ++i) words += "word ";
  ScreenFixture f({words});
  // No zone is set here, so the screen's text width of 74 has to be what limits the lines.
  run(f, textflow, 1, 1);
  for (const std::string& line : linesof(f.file())) EXPECT_LT(line.size(), 74u) << line;
  EXPECT_EQ(linesof(f.file()).size(), 3u);  // 150 characters in lines of 14 words (69 columns)
}

TEST(TextFlow, ABlockOfBlankLinesIsRemoved) {
  ScreenFixture f({"a", " ", " ", "b"});
  const Outcome o = run(f, textflow, 2, 3);
  EXPECT_EQ(linesof(f.file()), (Lines{"a", "b"}));
  EXPECT_EQ(o.first, 2);
  EXPECT_EQ(o.cursor, 2);
}

TEST(TextFlow, AnEmptyFileOrABlockOnEndOfFileIsLeftAlone) {
  ScreenFixture f(Lines{});
  EXPECT_EQ(run(f, textflow, 0, 1).rc, 0);
  EXPECT_EQ(linesof(f.file()), Lines{});
  ScreenFixture g({"x"});
  EXPECT_EQ(run(g, textflow, 2, 2).rc, 0);
  EXPECT_EQ(linesof(g.file()), Lines{"x"});
  EXPECT_EQ(g.file().changessincesave, 0);
}

TEST(TextJustify, EveryLineButTheLastEndsOnTheRightZoneColumn) {
  ScreenFixture f({"Now is the time for all good men to come to the aid",
                   "of the party, and a quick brown fox jumps over it."});
  f.file().zoneright = 30;
  const Outcome o = run(f, textjustify, 1, 2);
  ASSERT_EQ(o.rc, 0);
  const Lines lines = linesof(f.file());
  // At least three lines, so that the loop below looks at two or more justified ones. This has to
  // be an ASSERT: calling back() on an empty list further down would be undefined.
  ASSERT_GE(lines.size(), 3u);
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
    SCOPED_TRACE(lines[i]);
    // The length in bytes equals the column only because this text is plain ASCII; the UTF-8 test
    // measures the shown width instead.
    EXPECT_EQ(lines[i].size(), 30u);
    EXPECT_NE(lines[i].back(), ' ');
  }
  EXPECT_EQ(lines.back().find("  "), std::string::npos);  // the last line keeps single blanks
  EXPECT_EQ(o.first, 1);
  EXPECT_EQ(o.cursor, 1);
  // The range's end follows the new block to its last line, however many lines the two old ones
  // became.
  EXPECT_EQ(o.second, static_cast<int>(lines.size()));
  EXPECT_EQ(f.port.rowtext(24).substr(0, 14), " Justifying...");
}

TEST(TextJustify, TheRemainderGoesToTheFirstAndLastGaps) {
  struct Case {
    const char* name;
    int zoneleft, zoneright;
    Lines lines;
    Lines after;
  };
  const Case cases[] = {
      // 17 columns to 20: three blanks over five gaps, one to the first gap
      // and one to each of the last two.
      {"zone 1 20", 1, 20, {"aa bb cc dd ee ff gg"}, {"aa  bb cc dd  ee  ff", "gg"}},
      {"zone 3 22: the indentation is no gap", 3, 22, {"aa bb cc dd ee ff gg"}, {"  aa  bb cc dd  ee  ff", "  gg"}},
      {"a line of one word stays", 1, 20, {kTwenty + " x"}, {kTwenty, "x"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScreenFixture f(c.lines);
    zoned(f, c.zoneleft, c.zoneright);
    EXPECT_EQ(run(f, textjustify, 1, 1).rc, 0);
    EXPECT_EQ(linesof(f.file()), c.after);
  }
}

TEST(TextCentre, PutsTheLinesInTheMiddleOfTheMargins) {
  struct Case {
    const char* name;
    int zoneleft, zoneright;
    Lines lines;
    int first, second;
    Lines after;
    int cursor;
  };
  const std::string eighty(80, 'e');
  // The expected indentation is (width - length - 1) / 2, rounded down. "hello" in 80 gives 74 / 2
  // = 37, and "ab" in the 20 columns from 11 to 30 gives 17 / 2 = 8 behind the ten blanks of the
  // zone. When the spare columns are even in number, the line therefore sits one column left of
  // the exact middle.
  const Case cases[] = {
      {"hello at a width of 80", 1, 80, {"hello"}, 1, 1, {std::string(37, ' ') + "hello"}, 2},
      {"leading blanks are dropped first", 1, 20, {"     abc"}, 1, 1, {std::string(8, ' ') + "abc"}, 2},
      {"a line of the width or more keeps no leading blanks", 1, 80, {"  " + eighty}, 1, 1, {eighty}, 2},
      {"zone 11 30: the indentation in front", 11, 30, {"ab"}, 1, 1, {std::string(10 + 8, ' ') + "ab"}, 2},
      {"CE 2 from the second line", 1, 10, {"a", "b", "c", "d"}, 2, 3, {"a", "    b", "    c", "d"}, 4},
      {"from Top-of-File", 1, 10, {"a", "b"}, 0, 1, {"    a", "b"}, 2},
      {"to End-of-File", 1, 10, {"a", "b"}, 2, 3, {"a", "    b"}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScreenFixture f(c.lines);
    zoned(f, c.zoneleft, c.zoneright);
    const Outcome o = run(f, textcentre, c.first, c.second);
    EXPECT_EQ(o.rc, 0);
    EXPECT_EQ(linesof(f.file()), c.after);
    // The cursor goes to the line below the last one centred, which may be End-of-File: in the
    // first case the file has one line and the cursor ends on 2.
    EXPECT_EQ(o.cursor, c.cursor);
    EXPECT_EQ(f.file().changessincesave, 1);
  }
  ScreenFixture f({"a"});
  EXPECT_EQ(run(f, textcentre, 0, 0).rc, 0);  // the Top-of-File line alone
  EXPECT_EQ(linesof(f.file()), Lines{"a"});
  EXPECT_EQ(f.file().changessincesave, 0);
}

TEST(TextShift, MovesTheZoneAndReportsWhatFellOut) {
  struct Case {
    const char* name;
    FormatFn* routine;
    int count;
    int zoneleft, zoneright, trunc;
    Lines lines;
    int first, second;
    Lines after;
    std::vector<std::string> posted;
  };
  // Only text that is not blank counts as truncated, and the message counts lines, not characters:
  // in "two lines truncated" a and c are lost, while the third line gives up just a blank. In the
  // >> 2 case columns 10 to 20 hold eleven characters, so two new blanks push out j and k. A line
  // shifted empty is kept as one blank.
  const Case cases[] = {
      {"> 3 on abc", shiftright, 3, 1, 511, 511, {"abc"}, 1, 1, {"   abc"}, {}},
      {"< 5 on four blanks and x", shiftleft, 5, 1, 511, 511, {"    x"}, 1, 1, {" "}, {"I:1 line truncated"}},
      {"< 2 drops blanks only", shiftleft, 2, 1, 511, 511, {"  ab"}, 1, 1, {"ab"}, {}},
      {">> 2 with ZONE 10 20 leaves columns 1 to 9", shiftright, 2, 10, 20, 20,
       {"123456789abcdefghijk", "123456789xy"}, 1, 2, {"123456789  abcdefghi", "123456789  xy"},
       {"I:1 line truncated"}},
      {"<< 3 with ZONE 10 20", shiftleft, 3, 10, 20, 20, {"123456789abcdefghijk", "12345"}, 1, 2,
       {"123456789defghijk", "12345"}, {"I:1 line truncated"}},
      {"text beyond TRUNC keeps its columns", shiftright, 2, 1, 10, 10, {"abcdefghijKLM"}, 1, 1,
       {"  abcdefghKLM"}, {"I:1 line truncated"}},
      {"a left shift past the zone blanks it and keeps the tail", shiftleft, 30, 3, 8, 8, {"ab123456XYZ"}, 1, 1,
       {"ab      XYZ"}, {"I:1 line truncated"}},
      {"two lines truncated", shiftleft, 1, 1, 511, 511, {"ab", "cd", "  e"}, 1, 3, {"b", "d", " e"},
       {"I:2 lines truncated"}},
      {"from Top-of-File", shiftright, 1, 1, 511, 511, {"a", "b"}, 0, 2, {" a", " b"}, {}},
      {"on Top-of-File alone nothing moves", shiftright, 1, 1, 511, 511, {"a"}, 0, 0, {"a"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScreenFixture f(c.lines);
    zoned(f, c.zoneleft, c.zoneright);
    f.file().trunc = static_cast<int16_t>(c.trunc);
    const Outcome o = run(f, c.routine, c.first, c.second, c.count);
    EXPECT_EQ(o.rc, 0);
    EXPECT_EQ(linesof(f.file()), c.after);
    EXPECT_EQ(postedtexts(f.editor), c.posted);
    EXPECT_EQ(o.cursor, c.after == c.lines ? -1 : std::max(c.first, 1));
  }
}

TEST(TextShift, ACountOf512IsRefusedAndChangesNothing) {
  ScreenFixture f({"abc"});
  // 512 is the first count refused and 511 the last one accepted. The refused run comes first, so
  // that the untouched text and the zero change count can be checked before the second run alters
  // the file.
  const Outcome o = run(f, shiftright, 1, 1, 512);
  EXPECT_EQ(o.rc, 5);
  EXPECT_EQ(o.message, "Shift count too large");
  EXPECT_EQ(linesof(f.file()), Lines{"abc"});
  EXPECT_EQ(f.file().changessincesave, 0);
  EXPECT_EQ(run(f, shiftright, 1, 1, 511).rc, 0);
  EXPECT_EQ(linesof(f.file()), Lines{" "});  // all of abc fell out
}

// Lines 1 and 2 of a file made the two pieces of one longer line on disk.
void makepieces(ScreenFixture& f) {
  Message message;
  LineRecord* first = lineat(f.file(), 1);
  // A copy, so that the text passed to replaceline does not depend on the record that the call
  // replaces.
  std::string text(first->text());
  LineForm joined;
  joined.linebreak = LineBreak::Joined;
  ASSERT_EQ(replaceline(f.file(), text, first, message, &joined), 0);
  // The second line is looked up by its number after the first has been replaced, and marked as
  // carrying on the line before it. The two marks belong together: the first piece has no line end
  // of its own, and the second does not start a line.
  LineRecord* second = lineat(f.file(), 2);
  text = second->text();
  LineForm continues;
  continues.continues = true;
  ASSERT_EQ(replaceline(f.file(), text, second, message, &continues), 0);
  // Making the pieces changed the file twice; the count starts again at 0 so that the test sees
  // the shift's change alone.
  f.file().changessincesave = 0;
}

TEST(TextShift, AShiftThatWouldCutTextFromAPieceOfALongerLineIsRefusedWhole) {
  const std::string full(511, 'p');
  struct Case {
    const char* name;
    FormatFn* routine;
    Lines lines;
    int count;
    bool refused;
    Lines after;
  };
  // A piece of 511 columns has no room, so even > 1 would push out a p. Two blanks in front of 507
  // characters make 509, and > 2 brings that to exactly 511, which still fits. When blanks are
  // shifted out on the left, the first piece is filled up again to 511 columns with blanks at its
  // end, while the last piece simply gets shorter.
  const Case cases[] = {
      {"a right shift of a full piece", shiftright, {full, "tail", "other"}, 1, true, {full, "tail", "other"}},
      {"a left shift out of the last piece", shiftleft, {full, "tail", "other"}, 2, true, {full, "tail", "other"}},
      {"a right shift with room in the pieces", shiftright, {"  " + std::string(507, 'p'), "tail"}, 2, false,
       {"    " + std::string(507, 'p'), "  tail"}},
      {"blanks shifted out of a piece", shiftleft, {"  " + std::string(509, 'p'), "  tail"}, 2, false,
       {std::string(509, 'p') + "  ", "tail"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScreenFixture f(c.lines);
    makepieces(f);
    // The range covers all lines of the case. In the refused ones that includes "other", which is
    // no piece and could have been shifted, yet must stay as it was: the refusal holds for the
    // whole range.
    const Outcome o = run(f, c.routine, 1, static_cast<int>(c.lines.size()), c.count);
    EXPECT_EQ(o.rc, c.refused ? 5 : 0);
    EXPECT_EQ(o.message, c.refused ? std::string(kPieceCutMessage) : std::string());
    EXPECT_EQ(linesof(f.file()), c.after);
    EXPECT_EQ(f.file().changessincesave, c.refused ? 0 : 1);
  }
}

TEST(TextShift, TheRangeFollowsItsReplacedLines) {
  ScreenFixture f({"a", "b", "c"});
  FormatRange range{lineat(f.file(), 1), lineat(f.file(), 3), 2, &f.screen()};
  FormatCursor cursor;
  Message message;
  ASSERT_EQ(shiftright(f.file(), range, cursor, message, &countonly), 0);
  // Records are compared here, not numbers: the ends and the cursor must point at the very records
  // now in the file, since the shift has replaced those the range was built from.
  EXPECT_EQ(range.first, lineat(f.file(), 1));
  EXPECT_EQ(range.second, lineat(f.file(), 3));
  EXPECT_EQ(cursor.line, lineat(f.file(), 1));
  EXPECT_EQ(linesof(f.file()), (Lines{"  a", "  b", "  c"}));
  EXPECT_EQ(f.file().changessincesave, 1);
}

// The same routines on a UTF-8 file: widths, margins and shifts count the
// columns the text shows (é and the combining e + U+0301 one column, 中 two).
// A BYTES file holding the same bytes counts one column a byte, as always.
const std::string kE = "\xC3\xA9";          // é
const std::string kMark = "e\xCC\x81";       // e + U+0301
const std::string kZhong = "\xE4\xB8\xAD";  // 中
// Like the character before it, each of these is three bytes and two columns. A word of two is
// thus 4 columns wide in a UTF-8 file and 6 in a BYTES file.
const std::string kWen = "\xE6\x96\x87";    // 文
const std::string kZi = "\xE5\xAD\x97";     // 字
const std::string kFu = "\xE7\xAC\xA6";     // 符
const std::string kCe = "\xE6\xB5\x8B";     // 测

// One case for flowing, justifying or centring under a given encoding. The zone is in columns,
// which are bytes when the encoding is Bytes.
struct TextCase {
  const char* name;
  Encoding encoding;
  int zoneleft, zoneright;
  Lines lines;
  Lines after;
};

void inencoding(ScreenFixture& f, Encoding encoding) {
  // The locale flag is set along with the file's encoding so that the two agree; a test calls this
  // before the routine runs.
  f.editor.devices.utf8locale = encoding == Encoding::Utf8;
  f.file().encoding = encoding;
}

TEST(TextFlowUtf8, WordsAreAsWideAsTheyShow) {
  const std::string cafe = "caf" + kE;
  // The literal is split because a hex escape takes in every hex digit that follows it: written in
  // one piece, the c after \xAF and the d after \xB6 would become part of the escapes.
  const std::string kUnicode = "\xC3\x9C" "n\xC3\xAF" "c\xC3\xB6" "d" + kE;  // 7 columns
  // The limit of one column less than the width holds here too, counted as shown. In 1 to 11 the
  // two accented words take 4 + 1 + 5 = 10 columns and stay together, but their 12 bytes do not.
  // In 1 to 5 a third wide character would end on column 6, so a piece holds two. In a width of
  // one the wide character is put down although it does not fit, or the cut would never get past
  // it.
  const TextCase cases[] = {
      {"accented words: cafe and creme fill 10 of 11 columns", Encoding::Utf8, 1, 11, {cafe + " cr" + kE + "me"},
       {cafe + " cr" + kE + "me"}},
      {"the same bytes in a BYTES file are 12 columns", Encoding::Bytes, 1, 11, {cafe + " cr" + kE + "me"},
       {cafe, "cr" + kE + "me"}},
      {"a combining mark takes no column", Encoding::Utf8, 1, 10, {"caf" + kMark + "  caf" + kMark},
       {"caf" + kMark + " caf" + kMark}},
      {"a wide character that would pass the margin starts the next line", Encoding::Utf8, 1, 6,
       {kZhong + kWen + " " + kZi + kFu, kCe + kCe},
       {kZhong + kWen, kZi + kFu, kCe + kCe}},
      {"a wide word longer than the width is cut before the character that passes it", Encoding::Utf8, 1, 5,
       {kZhong + kWen + kZi + kFu + kCe}, {kZhong + kWen, kZi + kFu, kCe}},
      {"accented and CJK words over two lines, indented by the zone", Encoding::Utf8, 3, 12,
       {kUnicode + " text", kZhong + kWen + " ok"},
       {"  " + kUnicode, "  text " + kZhong + kWen, "  ok"}},
      {"a width of one column: a wide character stands alone", Encoding::Utf8, 1, 1, {kZhong + "a"},
       {kZhong, "a"}},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScreenFixture f(c.lines);
    inencoding(f, c.encoding);
    zoned(f, c.zoneleft, c.zoneright);
    EXPECT_EQ(run(f, textflow, 1, static_cast<int>(c.lines.size())).rc, 0);
    EXPECT_EQ(linesof(f.file()), c.after);
  }
}

TEST(TextJustifyUtf8, LinesEndOnTheRightColumnAsShown) {
  // In 1 to 16 the first three words take 12 columns; the four missing ones go evenly to two gaps,
  // making each three blanks wide. In 1 to 14 a third wide word would reach column 14 and moves
  // down, so the one gap takes all five missing columns and becomes six blanks.
  const TextCase cases[] = {
      {"accented words", Encoding::Utf8, 1, 16, {"caf" + kE + " au lait chaud"},
       {"caf" + kE + "   au   lait", "chaud"}},
      {"wide words", Encoding::Utf8, 1, 14, {kZhong + kWen + " " + kZi + kFu + " " + kCe + kCe + " x"},
       {kZhong + kWen + "      " + kZi + kFu, kCe + kCe + " x"}},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScreenFixture f(c.lines);
    inencoding(f, c.encoding);
    zoned(f, c.zoneleft, c.zoneright);
    EXPECT_EQ(run(f, textjustify, 1, 1).rc, 0);
    const Lines lines = linesof(f.file());
    EXPECT_EQ(lines, c.after);
    ASSERT_FALSE(lines.empty());
    // The right zone column equals the shown width only because these zones start in column 1.
    EXPECT_EQ(textwidth(lines.front(), c.encoding), c.zoneright);
  }
}

TEST(TextCentreUtf8, TheLineIsAsWideAsItShows) {
  // With the rule of the plain centring test, 9 columns in 20 give (20 - 9 - 1) / 2 = 5 blanks in
  // front; the same text counted as 12 bytes gives 3.
  const std::string cafe = "caf" + kE + " " + kZhong + kWen;  // 9 columns, 12 bytes
  const TextCase cases[] = {
      {"cafe and two wide characters", Encoding::Utf8, 1, 20, {cafe}, {std::string(5, ' ') + cafe}},
      {"a combining mark", Encoding::Utf8, 1, 20, {"  caf" + kMark}, {std::string(7, ' ') + "caf" + kMark}},
      {"the same bytes in a BYTES file", Encoding::Bytes, 1, 20, {cafe}, {std::string(3, ' ') + cafe}},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScreenFixture f(c.lines);
    inencoding(f, c.encoding);
    zoned(f, c.zoneleft, c.zoneright);
    EXPECT_EQ(run(f, textcentre, 1, 1).rc, 0);
    EXPECT_EQ(linesof(f.file()), c.after);
  }
}

// A shift never cuts a character: one that the count would cut in two leaves
// the zone whole (and counts as truncated, as any text shifted out does), a
// blank taking its other column so that the rest moves by the count; one
// across the edge of the zone or TRUNC stays where it is.
TEST(TextShiftUtf8, WholeCharactersMoveOrFallOut) {
  struct Case {
    const char* name;
    Encoding encoding;
    FormatFn* routine;
    int count;
    int zoneleft, zoneright, trunc;
    std::string line;
    std::string after;
    std::vector<std::string> posted;
  };
  // With TRUNC 4, > 1 would put the wide character of "ab", wide, "Z" on columns 4 and 5. It
  // leaves, column 4 becomes a blank and Z stays on column 5. With TRUNC 3 the same character
  // already lies across the edge, so it stays on 3 and 4, and b is the one pushed out. In the
  // BYTES case the shift takes one byte of the three and the other two remain.
  const Case cases[] = {
      {"> 2 before wide characters", Encoding::Utf8, shiftright, 2, 1, 511, 511, kZhong + kWen,
       "  " + kZhong + kWen, {}},
      {"< 2 takes one wide character", Encoding::Utf8, shiftleft, 2, 1, 511, 511, kZhong + kWen, kWen,
       {"I:1 line truncated"}},
      {"< 1 on a wide character takes it whole and leaves a blank", Encoding::Utf8, shiftleft, 1, 1, 511, 511,
       kZhong + kWen, " " + kWen, {"I:1 line truncated"}},
      {"< 1 takes a blank in front of a wide character", Encoding::Utf8, shiftleft, 1, 1, 511, 511,
       " " + kZhong + "x", kZhong + "x", {}},
      {"< 1 takes a character with its combining mark", Encoding::Utf8, shiftleft, 1, 1, 511, 511,
       kMark + "x" + kE, "x" + kE, {"I:1 line truncated"}},
      {"> 1 past TRUNC takes a wide character whole", Encoding::Utf8, shiftright, 1, 1, 4, 4, "ab" + kZhong + "Z",
       " ab Z", {"I:1 line truncated"}},
      {"a wide character across TRUNC keeps its columns", Encoding::Utf8, shiftright, 1, 1, 3, 3,
       "ab" + kZhong + "d", " a" + kZhong + "d", {"I:1 line truncated"}},
      {"a wide character across the left zone column keeps its columns", Encoding::Utf8, shiftright, 1, 2, 511, 511,
       kZhong + "ab", kZhong + " ab", {}},
      {"< 30 past the zone keeps the tail in its columns", Encoding::Utf8, shiftleft, 30, 3, 8, 8,
       "ab" + kZhong + kWen + kZi + "XYZ", "ab      XYZ", {"I:1 line truncated"}},
      {"the same bytes in a BYTES file: one byte goes", Encoding::Bytes, shiftleft, 1, 1, 511, 511, kZhong + kWen,
       "\xB8\xAD" + kWen, {"I:1 line truncated"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScreenFixture f({c.line});
    inencoding(f, c.encoding);
    zoned(f, c.zoneleft, c.zoneright);
    f.file().trunc = static_cast<int16_t>(c.trunc);
    EXPECT_EQ(run(f, c.routine, 1, 1, c.count).rc, 0);
    EXPECT_EQ(linesof(f.file()), Lines{c.after});
    EXPECT_EQ(postedtexts(f.editor), c.posted);
  }
}

}  // namespace
}  // namespace ostrel
