/*
 * Runs line and column targets through tables of operand, return code, place reached and message.
 * target hands an operand to gettarget, and column hands one to getcoltarget, which moves the
 * file's column pointer. The zone, case, hex and stream settings are fields of the file, so a test
 * sets them after makefile and before the search. In these tables code 0 means reached, 2 a
 * well-formed target that was not found or does not follow the current line, and 5 a refused
 * operand. The zone functions are also compared with a separate reckoning in zoneofbytes.
 */
#include "targets/targets.h"

#include <gtest/gtest.h>

#include <string>

#include "targets/zoneview.h"
#include "core/editor.h"
#include "store/linestore.h"
#include "testfiles.h"
#include "store/linenumbers.h"

namespace ostrel {
namespace {

using testing::addfile;
using testing::lineat;

constexpr int kEnd = 11;   // End of File of the ten-line file

class Targets : public ::testing::Test {
 protected:
  void makefile(const std::vector<std::string>& lines, int currentline) {
    file = &addfile(editor, current, lines);
    file->currentline = lineat(*file, currentline);
  }

  struct Outcome { int rc; int line; std::string message; int position; };
  // The position returned shows how far the operand was read. A line of -99 would mean that
  // gettarget left the result null; failing calls are expected to set it too.
  Outcome target(const std::string& text, bool twoway) {
    int position = 0;
    LineRecord* result = nullptr;
    Message message;
    const int code = gettarget(text, position, *file, file->currentline, result, twoway, message);
    return {code, result != nullptr ? linenumber(*file, result) : -99, message.str(), position};
  }

  struct ColumnOutcome { int rc; int pointer; int line; std::string message; };
  // The pointer is both input and output: it is set in the file before the call and read back from
  // there afterwards.
  ColumnOutcome column(const std::string& text, int pointer) {
    file->columnpointer = static_cast<int16_t>(pointer);
    int position = 0;
    LineRecord* result = nullptr;
    Message message;
    const int code = getcoltarget(text, position, *file, file->currentline, result, message);
    return {code, file->columnpointer, result != nullptr ? linenumber(*file, result) : -99, message.str()};
  }

  // The last match is kept in the editor's command state, not in the file, so it outlasts a single
  // target call.
  LastMatch lastmatch() const { return editor.command.lastmatch; }

  Editor editor;
  FileBlock* current = nullptr;
  FileBlock* file = nullptr;
};

const std::vector<std::string> kTenLines = {
    "one", "two 2", "three", "four", "    abc", "five2", "aBc seven", "xyz", "abc", "last A"};

TEST_F(Targets, LineTargetsOnATenLineFileFromLineFour) {
  makefile(kTenLines, 4);
  struct Case { std::string text; bool twoway; int rc; int line; std::string message; int position; };
  const Case cases[] = {
      {"3", true, 0, 7, "", 1},
      {"+3", true, 0, 7, "", 2},
      {"-2", true, 0, 2, "", 2},
      {":7", true, 0, 7, "", 2},
      {"*", true, 0, kEnd, "", 1},
      {"-*", true, 0, 0, "", 2},
      {"20", true, 0, kEnd, "", 2},
      {"", true, 0, 5, "", 0},
      {"+", true, 0, 5, "", 1},
      {"-", true, 0, 3, "", 1},
      {"+0", true, 0, 4, "", 2},
      {":0", true, 0, 0, "", 2},
      {" + 2 next", true, 0, 6, "", 4},
      {"/abc/", true, 0, 5, "", 5},
      {"/a/ 5", true, 0, 5, "", 3},
      {"-/two/", true, 0, 2, "", 6},
      {"/abc", true, 0, 5, "", 4},
      {"~/o/", true, 0, 5, "", 4},
      {"//", true, 0, 4, "", 2},
      {"/nothing/", true, 2, kEnd, " Target \"nothing\" not found", 9},
      {"-/nothing/", true, 2, 0, " Target \"nothing\" not found", 10},
      {"/ABC/", true, 2, kEnd, " Target \"ABC\" not found", 5},
      {"~", true, 5, 4, "Missing or unrecognized operand", 1},
      {"-:3", true, 5, 4, "Missing or unrecognized operand", 2},
      {":", true, 5, 4, "Missing or unrecognized operand", 1},
      {"3x", true, 5, 4, "Not a valid number: 3x", 2},
      {":3x", true, 5, 4, "Not a valid number: 3x", 3},
      // Forward targets: "-" is a delimiter, and the line must follow.
      {"-2", false, 0, 6, "", 2},
      {":2", false, 2, 2, "Target line does not follow current line", 2},
      {"+0", false, 2, 4, "Target line does not follow current line", 2},
      {"//", false, 2, 4, "Target line does not follow current line", 2},
      {"-", false, 2, 4, "Target line does not follow current line", 1},
      {"3", false, 0, 7, "", 1},
      {":9", false, 0, 9, "", 2},
      {"/nothing/", false, 2, kEnd, " Target \"nothing\" not found", 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("'" + c.text + (c.twoway ? "' both ways" : "' forward"));
    const Outcome o = target(c.text, c.twoway);
    EXPECT_EQ(o.rc, c.rc);
    EXPECT_EQ(o.line, c.line);
    EXPECT_EQ(o.message, c.message);
    EXPECT_EQ(o.position, c.position);
  }
}

TEST_F(Targets, AStringFoundIsRememberedAsTheLastMatch) {
  makefile(kTenLines, 4);
  ASSERT_EQ(target("/abc/", true).line, 5);
  EXPECT_EQ(lastmatch().line, 5);
  // Match columns count from 0 and include the last one: in "    abc" the text covers 4 to 6.
  EXPECT_EQ(lastmatch().first, 4);
  EXPECT_EQ(lastmatch().last, 6);
  ASSERT_EQ(target("~/o/", true).line, 5);
  EXPECT_EQ(lastmatch().first, -1) << "a negated match has no column";
  EXPECT_EQ(lastmatch().last, -1);
  target("/nothing/", true);
  EXPECT_EQ(lastmatch().line, 5) << "a failed search leaves it";
}

TEST_F(Targets, TheZoneCaseAndHexSettingsShapeTheSearch) {
  struct Case {
    std::vector<std::string> lines; int zoneleft, zoneright; bool caseignore, hex;
    std::string text; int rc; int line;
  };
  const Case cases[] = {
      {{"abc", "xxxxxxxxxxabc", "1234abc"}, 5, 10, false, false, "/abc/", 0, 3},
      {{"abc", "xxxxxxxxxxabc", "xxxxxxxxabc"}, 5, 10, false, false, "/abc/", 2, 4},
      {{"xxxxxxxxxxabc", "123456789x12", "1234x"}, 5, 10, false, false, "/x /", 0, 3},
      {{"x", "1234x"}, 1, 511, false, false, "/x /", 0, 1},
      {{"ab", "1234a", "1234b"}, 5, 10, false, false, "~/a/", 0, 3},
      {{"aBc"}, 1, 511, true, false, "/ABC/", 0, 1},
      {{"aBc"}, 1, 511, true, false, "/abc/", 0, 1},
      {{"aBc"}, 1, 511, false, false, "/abc/", 2, 2},
      {{"xyz", "last A"}, 1, 511, false, true, "/x'41'/", 0, 2},
      {{"xyz", "last A", "x'41'"}, 1, 511, false, false, "/x'41'/", 0, 3},
      {{"xyz"}, 1, 511, false, true, "/x'4G'/", 5, 0},
      {{"xyz"}, 1, 511, false, true, "/x'00'/", 5, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text + " in zone " + std::to_string(c.zoneleft) + " " + std::to_string(c.zoneright));
    makefile(c.lines, 0);
    file->zoneleft = static_cast<int16_t>(c.zoneleft);
    file->zoneright = static_cast<int16_t>(c.zoneright);
    file->caseignore = c.caseignore;
    file->hex = c.hex;
    const Outcome o = target(c.text, true);
    EXPECT_EQ(o.rc, c.rc) << o.message;
    // A refused operand reaches no line, so the 0 in those rows is a filler and the message is
    // checked instead.
    if (c.rc != 5) {
      EXPECT_EQ(o.line, c.line);
    } else {
      EXPECT_EQ(o.message, "Missing or unrecognized operand");
    }
  }
}

TEST_F(Targets, TheZoneTextOnShortAndLongLines) {
  struct Case { int left, right; std::string line, zone; };
  // The blank stands in the column after the line's last character and counts if that column is in
  // the zone. With zone 3 to 10, "ab" puts it in column 3 and gives " ", while "a" puts it in
  // column 2 and gives nothing. "abc" in zone 1 to 3 has its blank in column 4, outside.
  const Case cases[] = {
      {3, 10, "abcdefghijkl", "cdefghij"},
      {3, 10, "abc", "c "},           // the appended blank survives
      {3, 10, "ab", " "},             // only the appended blank is inside
      {3, 10, "a", ""},               // "a " is not longer than 2
      {1, 511, "abc", "abc "},
      {1, 3, "abc", "abc"},
      {5, 10, "abcd", " "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line + " " + std::to_string(c.left) + "-" + std::to_string(c.right));
    makefile({c.line}, 1);
    file->zoneleft = static_cast<int16_t>(c.left);
    file->zoneright = static_cast<int16_t>(c.right);
    // The old content shows that copyzone replaces the buffer rather than adding to it.
    std::string buffer = "junk";
    copyzone(buffer, zoneview(file->currentline, *file), false);
    EXPECT_EQ(buffer, c.zone);
  }
}

// The zone text of a line of single-byte characters: its columns left to
// right, and one blank after a line that ends inside them.
std::string zoneofbytes(const std::string& line, int left, int right) {
  const std::size_t first = static_cast<std::size_t>(left - 1);
  // The test on first keeps substr from throwing when the line ends before the zone.
  std::string zone = first < line.size() ? line.substr(first, static_cast<std::size_t>(right - left + 1)) : "";
  // The blank's column is the line's length plus one, so it lies in the zone for lengths from left
  // - 1 to right - 1; for 3 to 10 these are 2 to 9.
  if (line.size() >= first && line.size() < static_cast<std::size_t>(right)) zone.push_back(' ');
  return zone;
}

TEST_F(Targets, ZoneViewsAndSearchesAgreeWithTheZoneText) {
  const std::string longline = "abcdefghijklmnop";
  // The ranges cover lines that end before, inside, exactly at and beyond the zone, including the
  // empty line.
  for (int length = 0; length <= 14; ++length) {
    std::vector<std::string> lines{longline.substr(0, static_cast<std::size_t>(length))};
    makefile(lines, 1);
    for (int left = 1; left <= 12; ++left) {
      for (int right = left; right <= 13; ++right) {
        SCOPED_TRACE(std::to_string(length) + " in " + std::to_string(left) + ".." + std::to_string(right));
        file->zoneleft = static_cast<int16_t>(left);
        file->zoneright = static_cast<int16_t>(right);
        const std::string expected = zoneofbytes(std::string(file->currentline->text()), left, right);
        std::string viewed;
        copyzone(viewed, zoneview(file->currentline, *file), false);
        ASSERT_EQ(viewed, expected);
        for (const std::string pattern : {"a", "d ", " ", "ghi", "ij ", "p "}) {
          // The offset counts from 0 at the zone's left edge, not the line's. The conditional
          // turns -1 into an unsigned value, and the cast to int brings it back to -1.
          ASSERT_EQ(findinzone(pattern, zoneview(file->currentline, *file)),
                    static_cast<int>(expected.find(pattern) == std::string::npos ? -1 : expected.find(pattern)))
              << pattern;
        }
      }
    }
  }
}

TEST_F(Targets, ColumnTargetsMoveTheColumnPointer) {
  makefile({"abcabc zz"}, 1);
  struct Case { std::string text; int pointer; int rc; int after; std::string message; };
  // A search starts beside the pointer, not on it: "/c/" from column 3 goes to 6, and "-~/c/" from
  // 7 skips the c in 6 and stops at 5. "//" moves one column, whereas the same line target stays
  // on its line. Failing operands leave the pointer alone. The last two rows would give 33367 and
  // -33367, which are held to the limits of a 16-bit column.
  const Case cases[] = {
      {"*", 1, 0, 512, ""},
      {"-*", 5, 0, 0, ""},
      {":3", 7, 0, 3, ""},
      {"2", 1, 0, 3, ""},
      {"-1", 1, 0, 0, ""},
      {"", 4, 0, 5, ""},
      {"/c/", 1, 0, 3, ""},
      {"/c/", 3, 0, 6, ""},
      {"-/a/", 5, 0, 4, ""},
      {"-/a/", 1, 2, 1, " Column target \"a\" not found"},
      {"~/a/", 0, 0, 2, ""},
      {"-~/c/", 7, 0, 5, ""},
      {"/q/", 2, 2, 2, " Column target \"q\" not found"},
      {"//", 4, 0, 5, ""},
      {"-//", 4, 0, 3, ""},
      {"-:3", 4, 5, 4, "Missing or unrecognized operand"},
      {":", 4, 5, 4, "Missing or unrecognized operand"},
      {"~", 4, 5, 4, "Missing or unrecognized operand"},
      {"2x", 4, 5, 4, "Not a valid number: 2x"},
      {"32767", 600, 0, 32767, ""},           // the pointer stays a valid column
      {"-32767", -600, 0, -32768, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text + " from " + std::to_string(c.pointer));
    const ColumnOutcome o = column(c.text, c.pointer);
    EXPECT_EQ(o.rc, c.rc);
    EXPECT_EQ(o.pointer, c.after);
    EXPECT_EQ(o.message, c.message);
    EXPECT_EQ(o.line, 1);
  }
  // The pointer counts columns from 1 and the last match from 0, so "zz" in columns 8 and 9 is
  // remembered as 7 to 8.
  ASSERT_EQ(column("/zz/", 1).pointer, 8);
  EXPECT_EQ(lastmatch().line, 1);
  EXPECT_EQ(lastmatch().first, 7);
  EXPECT_EQ(lastmatch().last, 8);
}

TEST_F(Targets, WithStreamOnAColumnTargetGoesOnToOtherLines) {
  struct Case {
    std::vector<std::string> lines; int zoneright; bool stream; int currentline; int pointer;
    std::string text; int rc; int line; int after;
  };
  const Case cases[] = {
      {{"abc", "defz", "z"}, 511, true, 1, 1, "/z/", 0, 2, 4},
      {{"abc", "defz", "z"}, 511, false, 1, 1, "/z/", 2, 1, 1},
      {{"abc", "defz", "z"}, 511, true, 3, 1, "-/z/", 0, 2, 4},
      {{"abc", "defz", "z"}, 511, true, 3, 1, "/q/", 2, 3, 1},
      {{"zzz", "zza"}, 3, true, 1, 0, "~/z/", 0, 2, 3},
      {{"zzz", "azz"}, 3, true, 2, 4, "-~/z/", 0, 2, 1},
      {{"zzz", "zzz"}, 3, true, 1, 0, "~/z/", 2, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text + " on line " + std::to_string(c.currentline));
    makefile(c.lines, c.currentline);
    file->zoneright = static_cast<int16_t>(c.zoneright);
    file->stream = c.stream;
    const ColumnOutcome o = column(c.text, c.pointer);
    EXPECT_EQ(o.rc, c.rc) << o.message;
    EXPECT_EQ(o.line, c.line);
    EXPECT_EQ(o.pointer, c.after);
  }
}

TEST_F(Targets, NoOperandReadsPastTheEndOfItsText) {
  makefile(kTenLines, 4);
  // Hex and stream are on so that the hex operands are decoded and column searches go on to other
  // lines.
  file->hex = true;
  file->stream = true;
  const std::string texts[] = {"/", "~/", "-", "+", ":", ".", "X'", "/X'", "/x'4", "~", "-~", "- ",
                               "*", std::string(511, '9'), "/" + std::string(510, 'a')};
  for (const std::string& whole : texts) {
    // Each text is cut at every length, so operands also end in the middle of a number, a string
    // or a hex form. The "/abc/" behind the cut would supply a closing delimiter to a reader that
    // ran on.
    for (std::size_t cut = 0; cut <= whole.size(); ++cut) {
      // A view that ends mid-buffer: nothing behind it may be read.
      const std::string buffer = whole + "/abc/";
      const std::string_view text(buffer.data(), cut);
      // The starts are the beginning, the exact end and five past it; from the last, the position
      // must come back to the end or before it.
      for (int start : {0, static_cast<int>(cut), static_cast<int>(cut) + 5}) {
        int position = start;
        LineRecord* result = nullptr;
        Message message;
        gettarget(text, position, *file, file->currentline, result, true, message);
        EXPECT_LE(position, static_cast<int>(cut));
        // gettarget has moved the position, so it is set back to give the column target the same
        // start.
        position = start;
        getcoltarget(text, position, *file, file->currentline, result, message);
        EXPECT_LE(position, static_cast<int>(cut));
      }
    }
  }
}

}  // namespace
}  // namespace ostrel
