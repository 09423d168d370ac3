// UTF-8 text on the screen: drawn by columns into cells, typed as whole
// characters, and taken back into the line without touching what was not
// typed over.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/textcolumns.h"
#include "devices/keycodes.h"
#include "devices/pckeys.h"
#include "screen/fieldkeys.h"
#include "devices/screenbuffer.h"
#include "keyfixture.h"
#include "screen/draw.h"
#include "screen/paste.h"
#include "store/pieces.h"
#include "screen/powertype.h"
#include "store/linestore.h"
#include "testfiles.h"
#include "testmessages.h"

namespace ostrel {
namespace {

using testing::KeyFixture;
using testing::linesof;
using Lines = std::vector<std::string>;

const std::string kE = "\xC3\xA9";          // é
const std::string kSharp = "\xC3\x9F";      // ß
const std::string kZhong = "\xE4\xB8\xAD";  // 中
const std::string kWen = "\xE6\x96\x87";    // 文
const std::string kMarked = "e\xCC\x81";    // e + U+0301

// The default screen of 25 x 80: line 1 on row 12, its text from column 6.
constexpr int kRow = 12;
constexpr int kText = 6;

// A key that types a character above ASCII: its code page 437 byte (0 when
// it has none) and its code point.
KeyStroke character(uint8_t cp437, char32_t code) { return KeyStroke{cp437, 0, false, code}; }
const KeyStroke kTypeE = character(0x82, 0xE9);
const KeyStroke kTypeZhong = character(0, 0x4E2D);
const KeyStroke kTypeU = character(0x81, 0xFC);

struct Utf8Screen : KeyFixture {
  explicit Utf8Screen(const Lines& lines) : KeyFixture(lines) {
    editor.devices.utf8locale = true;
    file().encoding = Encoding::Utf8;
  }
  CellKind kind(int row, int column) const { return editor.devices.display->at(row, column).kind; }
  // Takes the rows typed over back into the file.
  int takeback(int row = kRow, int column = kText) {
    Message message;
    return ostrel::takeback(screen(), row, column, message);
  }
  // Every file row marked typed over, as if the user had touched them all.
  void touchall() {
    for (auto& changed : screen().rowchanged) changed = 1;
  }
};

TEST(Utf8Draw, CharactersTakeTheirColumnsAndReadBackAsTheirBytes) {
  Utf8Screen f({"caf" + kE + " " + kZhong + kWen, kMarked + "x"});
  f.draw();
  EXPECT_EQ(f.row(kRow, kText, 9), "caf" + kE + " " + kZhong + kWen);
  const std::vector<CellKind> kinds = {CellKind::Byte, CellKind::Byte, CellKind::Byte,   CellKind::Char,  CellKind::Byte,
                                       CellKind::Char, CellKind::Follow, CellKind::Char, CellKind::Follow};
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(f.kind(kRow, kText + static_cast<int>(i)), kinds[i]);
  }
  EXPECT_EQ(f.display().at(kRow, kText + 3).character, 0xE9U);
  EXPECT_EQ(f.display().at(kRow, kText + 5).character, 0x4E2DU);
  // A character with a combining mark is one cell.
  EXPECT_EQ(f.kind(kRow + 1, kText), CellKind::Cluster);
  EXPECT_EQ(f.row(kRow + 1, kText, 2), kMarked + "x");
}

TEST(Utf8Draw, WideCharactersCutByTheViewOrARowEnd) {
  struct Case {
    const char* name;
    std::string line;
    int verifystart;
    int verifyend;
    int cutcolumn;  // the screen column of the Cut cell
    std::string shown;  // what the row reads back from the first text column, 4 cells
  };
  const std::vector<Case> cases = {
      {"cut by the left edge", kZhong + "ab", 2, 511, kText, " ab "},
      {"cut by the right edge", "abc" + kZhong + "d", 1, 4, kText + 3, "abc "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Utf8Screen f({c.line});
    f.file().verifystart = static_cast<int16_t>(c.verifystart);
    f.file().verifyend = static_cast<int16_t>(c.verifyend);
    f.draw();
    EXPECT_EQ(f.kind(kRow, c.cutcolumn), CellKind::Cut);
    EXPECT_EQ(f.row(kRow, kText, 4), c.shown);
    // Taken back untouched, and with a character typed beside it: the cut
    // character keeps its bytes.
    f.touchall();
    EXPECT_EQ(f.takeback(), 0);
    EXPECT_EQ(linesof(f.file()), Lines{c.line});
  }
  // A line longer than the first row goes on at the next row's start; the
  // wide character at the row's end is split into two Cut cells and read
  // back once.
  const std::string line = std::string(73, 'a') + kZhong + "z";
  Utf8Screen f({line});
  f.draw();
  EXPECT_EQ(f.kind(kRow, 79), CellKind::Cut);
  EXPECT_EQ(f.kind(kRow + 1, 0), CellKind::Cut);
  EXPECT_EQ(f.row(kRow + 1, 1, 1), "z");
  f.touchall();
  EXPECT_EQ(f.takeback(), 0);
  EXPECT_EQ(linesof(f.file()), Lines{line});
}

TEST(Utf8Keys, CursorStepsOverWholeCharacters) {
  // Columns: a 6, é 7, ß 8, 中 9-10, e + mark 11, z 12.
  const std::string line = "a" + kE + kSharp + kZhong + kMarked + "z";
  struct Case {
    const char* name;
    std::vector<KeyStroke> keys;
    int column;
  };
  const std::vector<Case> cases = {
      {"right onto the wide character", {pc::kRight, pc::kRight, pc::kRight}, 9},
      {"right past its right half", {pc::kRight, pc::kRight, pc::kRight, pc::kRight}, 11},
      {"left back onto its first half", {pc::kRight, pc::kRight, pc::kRight, pc::kRight, pc::kLeft}, 9},
      {"backspace onto its first half", {pc::kRight, pc::kRight, pc::kRight, pc::kRight, pc::kBackspace}, 9},
      {"end: after the text", {pc::kEnd}, 13},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Utf8Screen f({line});
    const KeyLoopState state = f.run(kRow, kText, c.keys);
    EXPECT_EQ(state.column, c.column);
  }
  // Down from a row's column that is the right half of a wide character
  // lands on its first half.
  Utf8Screen f({"abcd", "a" + kZhong});
  const KeyLoopState state = f.run(kRow, kText + 2, {pc::kDown});
  EXPECT_EQ(state.row, kRow + 1);
  EXPECT_EQ(state.column, kText + 1);
}

TEST(Utf8Keys, TypingOverACharacterReplacesItWhole) {
  const std::string line = "a" + kE + kSharp + kZhong + kMarked + "z";
  struct Case {
    const char* name;
    int column;
    KeyStroke key;
    std::string expected;
    int cursor;
  };
  const std::vector<Case> cases = {
      {"x over e acute", 7, pc::typed('x'), "ax" + kSharp + kZhong + kMarked + "z", 8},
      {"x over sharp s", 8, pc::typed('x'), "a" + kE + "x" + kZhong + kMarked + "z", 9},
      // The columns after a wide character stay: its freed cell is a blank.
      {"x over the wide character", 9, pc::typed('x'), "a" + kE + kSharp + "x " + kMarked + "z", 10},
      {"x over e with its mark", 11, pc::typed('x'), "a" + kE + kSharp + kZhong + "xz", 12},
      {"u umlaut over a", 6, kTypeU, "\xC3\xBC" + kE + kSharp + kZhong + kMarked + "z", 7},
      {"a wide character covers two", 7, kTypeZhong, "a" + kZhong + kZhong + kMarked + "z", 9},
      {"a wide character over the wide one", 9, kTypeZhong, line, 11},
      {"a combining mark joins the character before", 8, character(0, 0x301),
       "a" + kE + "\xCC\x81" + kSharp + kZhong + kMarked + "z", 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Utf8Screen f({line});
    const KeyLoopState state = f.run(kRow, c.column, {c.key});
    EXPECT_EQ(state.column, c.cursor);
    EXPECT_EQ(f.takeback(), 0);
    EXPECT_EQ(linesof(f.file()), Lines{c.expected});
    EXPECT_EQ(checkfile(f.file()), "");
  }
}

TEST(Utf8Keys, InsertAndDeleteMoveWholeCharacters) {
  struct Case {
    const char* name;
    std::string line;
    int column;
    std::vector<KeyStroke> keys;
    std::string expected;
    int beeps;
  };
  const std::string wide = "a" + kZhong + "b";  // a 6, 中 7-8, b 9
  const std::string full = std::string(72, 'a') + kZhong;  // fills the row to column 79
  const std::vector<Case> cases = {
      {"insert before the wide character", wide, 7, {pc::kInsert, pc::typed('x')}, "ax" + kZhong + "b", 0},
      {"insert a wide character", wide, 6, {pc::kInsert, kTypeZhong}, kZhong + wide, 0},
      {"delete the wide character", wide, 7, {pc::kDelete}, "ab", 0},
      {"destructive backspace after it deletes it whole", wide, 9, {}, "ab", 0},
      {"erase to the end of the field", wide, 7, {pc::kCtrlEnd}, "a", 0},
      {"a full field refuses an insert", full, 6, {pc::kInsert, pc::typed('x')}, full, 1},
      {"a wide character does not fit the last column", std::string(73, 'a'), 79, {kTypeZhong},
       std::string(73, 'a'), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Utf8Screen f({c.line});
    std::vector<KeyStroke> keys = c.keys;
    if (keys.empty()) keys.push_back(f.code(key::kDesbksp));
    f.run(kRow, c.column, keys);
    f.editor.screen.insertmode = false;
    EXPECT_EQ(f.takeback(), 0);
    EXPECT_EQ(linesof(f.file()), Lines{c.expected});
    EXPECT_EQ(f.port.beeps, c.beeps);
  }
}

// A wide character inserted into a piece of a longer line that is full at TRUNC would push
// the piece's last character past it: the line is refused and stays as it was.
TEST(Utf8Keys, AnInsertThatWouldPushAPiecesLastCharacterPastTruncIsRefused) {
  const std::string piece = kZhong + kWen + kZhong;  // columns 1 to 6
  Utf8Screen f({piece, "tail"});
  Message message;
  LineRecord* line = testing::lineat(f.file(), 1);
  std::string text = piece;
  LineForm joined;
  joined.linebreak = LineBreak::Joined;
  ASSERT_EQ(replaceline(f.file(), text, line, message, &joined), 0);
  f.file().trunc = 6;
  for (const bool wide : {false, true}) {
    SCOPED_TRACE(wide ? "a wide character" : "an ASCII one");
    f.run(kRow, kText + 2, {pc::kInsert, wide ? kTypeZhong : pc::typed('x')});
    f.editor.screen.insertmode = false;
    EXPECT_EQ(f.takeback(), kPieceCutRc);
    EXPECT_EQ(linesof(f.file()), (Lines{piece, "tail"}));
  }
}

TEST(Utf8Keys, ByteFileTakesCodePageBytesAndRefusesOtherCharacters) {
  KeyFixture f({"abc"});
  f.editor.devices.utf8locale = true;  // the file stays bytes
  f.run(kRow, kText, {kTypeE, kTypeZhong});
  // Refused with the alarm and a message that names it.
  EXPECT_EQ(testing::postedtexts(f.editor), std::vector<std::string>{"I:U+4E2D (" + kZhong + ") is not in CP437"});
  EXPECT_EQ(f.port.beeps, 1);
  Message message;
  EXPECT_EQ(takeback(f.screen(), kRow, kText, message), 0);
  EXPECT_EQ(linesof(f.file()), Lines{"\x82" "bc"});
}

TEST(Utf8Keys, CommandLineOfAUtf8LocaleHoldsCharacters) {
  Utf8Screen f({"abc"});
  const int column = f.screen().commandcolumn;
  const int row = f.screen().commandrow;
  KeyLoopState state = f.run(row, column, {pc::typed('c'), kTypeE, kTypeZhong, pc::typed('d')});
  EXPECT_EQ(state.column, column + 5);
  EXPECT_EQ(f.row(row, column, 5), "c" + kE + kZhong + "d");
  // Deleting the wide character closes the gap whole.
  state = f.run(row, column, {pc::typed('c'), kTypeE, kTypeZhong, pc::typed('d'), pc::kLeft, pc::kLeft, pc::kDelete});
  EXPECT_EQ(state.column, column + 2);
  EXPECT_EQ(f.row(row, column, 3), "c" + kE + "d");
}

// The keys that type a code page 437 byte through the key tables (the Alt
// line-drawing keys) or untranslated (a code typed with Alt on the numeric
// keypad): a field of UTF-8 text takes that byte's character, a byte field
// the byte.
TEST(Utf8Keys, KeysThatTypeACodePageByteTypeItsCharacterInUtf8Fields) {
  struct Case {
    const char* name;
    KeyStroke key;
    uint8_t byte;
    const char* utf8;
  };
  const Case cases[] = {
      {"Alt+Q", pc::alt('q'), 0xDA, "\u250C"}, {"Alt+W", pc::alt('w'), 0xC4, "\u2500"},
      {"Alt+E", pc::alt('e'), 0xBF, "\u2510"}, {"Alt+R", pc::alt('r'), 0xC9, "\u2554"},
      {"Alt+T", pc::alt('t'), 0xCD, "\u2550"}, {"Alt+Y", pc::alt('y'), 0xBB, "\u2557"},
      {"Alt+A", pc::alt('a'), 0xB3, "\u2502"}, {"Alt+S", pc::alt('s'), 0xC5, "\u253C"},
      {"Alt+D", pc::alt('d'), 0xB3, "\u2502"}, {"Alt+F", pc::alt('f'), 0xBA, "\u2551"},
      {"Alt+G", pc::alt('g'), 0xCE, "\u256C"}, {"Alt+H", pc::alt('h'), 0xBA, "\u2551"},
      {"Alt+Z", pc::alt('z'), 0xC0, "\u2514"}, {"Alt+X", pc::alt('x'), 0xC4, "\u2500"},
      {"Alt+C", pc::alt('c'), 0xD9, "\u2518"}, {"Alt+V", pc::alt('v'), 0xC8, "\u255A"},
      {"Alt+B", pc::alt('b'), 0xCD, "\u2550"}, {"Alt+N", pc::alt('n'), 0xBC, "\u255D"},
      {"Alt+keypad 176", KeyStroke{0xB0, 0}, 0xB0, "\u2591"},
      {"Alt+keypad 130", KeyStroke{0x82, 0}, 0x82, "\u00E9"},
      {"Alt+keypad 225", KeyStroke{0xE1, 0}, 0xE1, "\u00DF"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string utf8 = c.utf8;
    {
      Utf8Screen f({"abc"});
      const int row = f.screen().commandrow;
      const int column = f.screen().commandcolumn;
      const KeyLoopState state = f.run(row, column, {c.key, pc::typed('x')});
      EXPECT_EQ(f.row(row, column, 2), utf8 + "x") << "the command line";
      EXPECT_EQ(state.column, column + 2);
      EXPECT_EQ(f.port.beeps, 0);
    }
    {
      Utf8Screen f({"abc"});
      f.run(kRow, kText, {c.key});
      EXPECT_EQ(f.takeback(), 0);
      EXPECT_EQ(linesof(f.file()), Lines{utf8 + "bc"}) << "a UTF-8 file";
      EXPECT_EQ(f.port.beeps, 0);
    }
    {
      KeyFixture f({"abc"});
      f.editor.devices.utf8locale = true;  // the file stays bytes
      f.run(kRow, kText, {c.key});
      Message message;
      EXPECT_EQ(takeback(f.screen(), kRow, kText, message), 0);
      EXPECT_EQ(linesof(f.file()), Lines{std::string(1, static_cast<char>(c.byte)) + "bc"}) << "a byte file";
    }
  }
}

TEST(Utf8Keys, TruncCountsColumnsAndNeverCutsACharacter) {
  Utf8Screen f({"abcd"});
  f.file().trunc = 5;
  // A wide character typed at column 5 would end past TRUNC: it is left out.
  f.run(kRow, kText + 4, {kTypeZhong});
  EXPECT_EQ(f.takeback(), 0);
  EXPECT_EQ(linesof(f.file()), Lines{"abcd"});
  bool truncated = false;
  for (const PostedMessage& m : f.editor.messages.queue) truncated = truncated || m.text == "1 line truncated";
  EXPECT_TRUE(truncated);
}

TEST(Utf8Keys, ALineOf511WideCharacters) {
  std::string line;
  for (int i = 0; i < 511; ++i) line += kZhong;
  Utf8Screen f({line});
  f.draw();
  // Shown up to column 511: the character at 511-512 is cut there.
  EXPECT_EQ(f.row(kRow, kText, 4), kZhong + kZhong);
  f.run(kRow, kText, {pc::typed('x')});
  EXPECT_EQ(f.takeback(), 0);
  EXPECT_EQ(linesof(f.file()), Lines{"x " + line.substr(kZhong.size())});
  // Nothing else typed: every row of the line taken back keeps its bytes.
  f.draw();
  f.touchall();
  EXPECT_EQ(f.takeback(), 0);
  EXPECT_EQ(linesof(f.file()), Lines{"x " + line.substr(kZhong.size())});
}

TEST(Utf8Draw, FileNameOnTheIdLineIsCharacters) {
  Utf8Screen f({"abc"});
  f.file().name = "\xC3\xBCn\xC3\xAF.txt";
  f.draw();
  EXPECT_EQ(f.row(0, 0, 7), "\xC3\xBCn\xC3\xAF.txt");
  EXPECT_EQ(f.kind(0, 0), CellKind::Char);
  // Under a locale that is not UTF-8 the bytes are code page 437 glyphs.
  f.editor.devices.utf8locale = false;
  f.draw();
  EXPECT_EQ(f.kind(0, 0), CellKind::Byte);
  EXPECT_EQ(f.row(0, 0, 9), "\xC3\xBCn\xC3\xAF.txt");
}

TEST(Utf8Draw, ByteCellsOverHalfAWideCharacterLeaveAPlaceholder) {
  DisplayRecord d;
  d.resize(2, 10);
  putcolumns(d, 0, 0, kZhong + kZhong, 0, 4, Encoding::Utf8);
  setchar(d, 0, 1, 'x');  // over the first one's right half
  setchar(d, 0, 2, 'y');  // over the second one's left half
  EXPECT_EQ(d.at(0, 0).kind, CellKind::Cut);
  EXPECT_EQ(d.at(0, 3).kind, CellKind::Cut);
  EXPECT_EQ(getrow(d, 0, 0, 4), " xy ");
}

}  // namespace
}  // namespace ostrel

namespace ostrel {
namespace {

TEST(Utf8PowerTyping, WideCharactersGoInWholeAndLinesCountColumns) {
  testing::ScreenFixture f({"first", "last"});
  f.editor.devices.utf8locale = true;
  f.file().encoding = Encoding::Utf8;
  f.file().currentline = testing::lineat(f.file(), 1);
  f.screen().view.currentline = f.file().currentline;
  f.file().powertyping = true;
  // Forty wide characters fill the page's first row (80 cells): the row is
  // read back whole, never cut inside a character.
  for (int i = 0; i < 40; ++i) f.keyboard.push(KeyStroke{0, 0, false, 0x4E2D});
  f.keyboard.push(pc::typed(' '));
  f.keyboard.push(KeyStroke{0x82, 0, false, 0xE9});
  f.keyboard.push(pc::kEnter);
  f.keyboard.push(pc::kEnter);
  EXPECT_EQ(powertype(f.screen()), 0);
  const Lines lines = linesof(f.file());
  std::string typed;
  for (std::size_t i = 1; i + 1 < lines.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(firstbadutf8(lines[i]), std::string::npos);
    typed += lines[i];
  }
  std::string expected;
  for (int i = 0; i < 40; ++i) expected += "\xE4\xB8\xAD";
  EXPECT_EQ(typed, expected + "\xC3\xA9");
  EXPECT_EQ(checkfile(f.file()), "");
}

TEST(Utf8Paste, IntoAUtf8LineAtAColumnAfterAWideCharacter) {
  testing::ScreenFixture f({"\xE4\xB8\xAD" "ab"});
  f.editor.devices.utf8locale = true;
  f.file().encoding = Encoding::Utf8;
  LineRecord* line = testing::lineat(f.file(), 1);
  int column = 3;  // after the wide character
  Message message;
  EXPECT_EQ(pastetext(f.file(), line, column, "\xC3\xA9x", message), 0);
  EXPECT_EQ(linesof(f.file()), Lines{"\xE4\xB8\xAD\xC3\xA9xab"});
  EXPECT_EQ(column, 5);  // after the paste, in columns
}

}  // namespace
}  // namespace ostrel
