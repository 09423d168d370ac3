// Loading under a UTF-8 locale: which files are UTF-8 text, the columns their long lines
// are split at and their tabs expanded to, and every byte written back as read.
#include <gtest/gtest.h>

#include "diskfixture.h"
#include "core/editor.h"
#include "core/textcolumns.h"
#include "files/loadfile.h"
#include "files/startupload.h"
#include "files/utf8check.h"
#include "files/writefile.h"
#include "store/filering.h"
#include "store/linestore.h"
#include "testfiles.h"
#include "testmessages.h"

namespace ostrel {
namespace {

using testing::ScratchDir;
using testing::linesof;
using testing::postedtexts;
using testing::readbytes;
using testing::writebytes;

// Bytes, characters and columns differ in these samples: é is two bytes in one column, 中 three
// bytes in two, and the combined e three bytes and two characters in one. A count of the wrong
// unit therefore shows up in the tests below.
const std::string kE = "\xC3\xA9";       // é
const std::string kSharpS = "\xC3\x9F";  // ß
const std::string kZhong = "\xE4\xB8\xAD";  // 中, two columns
const std::string kCombined = "e\xCC\x81";  // e and a combining acute: one column

std::string repeated(const std::string& piece, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += piece;
  return out;
}

class Utf8Load : public ::testing::Test {
 protected:
  // Both defaults suit the plain case: a UTF-8 locale and a fill that takes a short file at once.
  // The bytes go to disk first, as loadname only reads what is there.
  FileBlock& load(const std::string& bytes, bool utf8locale = true, uint32_t fill = 262144) {
    writebytes(dir / "f.txt", bytes);
    return loadname(dir / "f.txt", utf8locale, fill);
  }
  FileBlock& loadname(const std::string& name, bool utf8locale, uint32_t fill = 262144) {
    editor = std::make_unique<Editor>();
    // The locale and the fill size have to be set before loadwholefile, which chooses the encoding
    // while loading.
    editor->devices.utf8locale = utf8locale;
    editor->files.readfillsize = fill;
    FileBlock* current = nullptr;
    FileBlock& file = testing::addfile(*editor, current, {}, name);
    Message message;
    // Kept for the test to check rather than expected here, because a name without a file is a
    // valid case too and gives NewFile.
    outcome = loadwholefile(file, message).outcome;
    EXPECT_EQ(checkfile(file), "");
    return file;
  }
  std::string save(FileBlock& file) {
    Message message;
    EXPECT_EQ(writefile(file, file.name, file.topoffile, nullptr, message), 0) << message.str();
    return readbytes(file.name);
  }
  ScratchDir dir;
  std::unique_ptr<Editor> editor;
  LoadOutcome outcome = LoadOutcome::Loaded;
};

TEST_F(Utf8Load, AFileIsUtf8WhenTheLocaleIsAndEveryByteIsValid) {
  struct Case {
    const char* what;
    std::string bytes;
    bool utf8locale;
    Encoding encoding;
    // The messages expected, in order, each with its kind in front, such as "I:"; an empty list
    // means that nothing may be posted.
    std::vector<std::string> posted;
  };
  const std::string bad = "not valid UTF-8 at line ";
  // One bad byte makes the whole file Bytes, even with valid text after it, as in the Latin-1 row.
  // ED A0 80 would be U+D800 and F4 90 80 80 U+110000, neither allowed in UTF-8. The stray byte
  // after much valid text comes at offset 100,000 * 6 = 600,000, in the third fill of 262,144,
  // when the text before it has already been read.
  const Case cases[] = {
      {"pure ASCII", "plain\ntext\n", true, Encoding::Utf8, {}},
      {"an empty file", "", true, Encoding::Utf8, {}},
      {"accents and CJK", "caf" + kE + " " + kZhong + "\n" + kSharpS + kCombined + "\n", true, Encoding::Utf8, {}},
      {"one Latin-1 byte", "ok\ncaf\xE9\nmore " + kE + "\n", true, Encoding::Bytes, {"I:" + bad + "2: shown byte by byte"}},
      {"an overlong slash", "a\nb\nc\xC0\xAF\n", true, Encoding::Bytes, {"I:" + bad + "3: shown byte by byte"}},
      {"a surrogate", "\xED\xA0\x80\n", true, Encoding::Bytes, {"I:" + bad + "1: shown byte by byte"}},
      {"above U+10FFFF", "x\n\xF4\x90\x80\x80\n", true, Encoding::Bytes, {"I:" + bad + "2: shown byte by byte"}},
      {"a character cut by the end of the file", "x\nabc\xE4\xB8", true, Encoding::Bytes,
       {"I:" + bad + "2: shown byte by byte"}},
      {"a stray continuation byte after much valid text", repeated(kE + kZhong + "\n", 100000) + "\x80\n", true,
       Encoding::Bytes, {"I:" + bad + "100001: shown byte by byte"}},
      {"the locale not UTF-8: valid UTF-8 is bytes all the same", kE + "\n", false, Encoding::Bytes, {}},
      {"the locale not UTF-8: nothing said of invalid bytes", "\xE9\n", false, Encoding::Bytes, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FileBlock& file = load(c.bytes, c.utf8locale);
    EXPECT_EQ(outcome, LoadOutcome::Loaded);
    EXPECT_EQ(file.encoding, c.encoding);
    EXPECT_EQ(postedtexts(*editor), c.posted);
    if (!c.bytes.empty()) {
      EXPECT_EQ(save(file), c.bytes);  // nothing is written of an empty file
    }
  }
}

// A fallback code page named before the load reads a file that is not valid UTF-8 as its
// characters; a valid one, a new one and every file under a locale that is not UTF-8 keep
// their encoding. The bytes written back are the bytes read.
TEST_F(Utf8Load, AFallbackCodePageNamesTheFilesThatAreNotUtf8) {
  struct Case {
    const char* what;
    std::string bytes;
    bool utf8locale;
    Encoding encoding;
    CodePage page;
    std::vector<std::string> posted;
  };
  const Case cases[] = {
      {"Latin-1 text", "Gr\xFC\xDF" "e\n", true, Encoding::Bytes, CodePage::Latin1,
       {"I:not valid UTF-8 at line 1: shown as LATIN1"}},
      {"valid UTF-8", "Gr" + kE + "\n", true, Encoding::Utf8, CodePage::Cp437, {}},
      {"the locale not UTF-8", "Gr\xFC\n", false, Encoding::Bytes, CodePage::Cp437, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    writebytes(dir / "f.txt", c.bytes);
    editor = std::make_unique<Editor>();
    editor->devices.utf8locale = c.utf8locale;
    editor->settings.fallback = CodePage::Latin1;
    FileBlock* current = nullptr;
    FileBlock& file = testing::addfile(*editor, current, {}, dir / "f.txt");
    Message message;
    EXPECT_EQ(loadwholefile(file, message).outcome, LoadOutcome::Loaded);
    EXPECT_EQ(file.encoding, c.encoding);
    EXPECT_EQ(file.codepage, c.page);
    EXPECT_EQ(postedtexts(*editor), c.posted);
    EXPECT_EQ(save(file), c.bytes);
  }
}

TEST_F(Utf8Load, ANewFileIsUtf8UnderAUtf8Locale) {
  for (const bool utf8locale : {true, false}) {
    SCOPED_TRACE(utf8locale);
    // The file is never written, so the name is still new on the second pass.
    FileBlock& file = loadname(dir / "new.txt", utf8locale);
    EXPECT_EQ(outcome, LoadOutcome::NewFile);
    EXPECT_EQ(file.encoding, utf8locale ? Encoding::Utf8 : Encoding::Bytes);
  }
}

// Lines over 511 columns are split between characters at 511 columns at most; each piece
// is valid UTF-8 and the pieces join again, whatever the size of the reader's fills.
TEST_F(Utf8Load, LongLinesAreSplitByColumnsBetweenCharacters) {
  struct Case {
    const char* what;
    std::string line;
    std::vector<int> piecewidths;
  };
  // A wide character is never halved: 255 of them fill 510 columns and the next would end at 512,
  // so 511 of them give 255 + 255 + 1 characters, or 510, 510 and 2 columns. With 510 letters
  // before it, the wide character likewise moves on whole and makes 2 + 1 = 3 columns with the
  // "b".
  const Case cases[] = {
      {"511 wide characters", repeated(kZhong, 511), {510, 510, 2}},
      {"600 accented letters: 1,200 bytes but 600 columns", repeated(kE, 600), {511, 89}},
      {"300 accented letters fit whole", repeated(kE, 300), {300}},
      {"combining marks stay with their letter", repeated(kCombined, 1000), {511, 489}},
      {"a wide character at the 511th column goes on", std::string(510, 'a') + kZhong + "b", {510, 3}},
      {"ASCII as before", std::string(1100, 'x'), {511, 511, 78}},
  };
  // A fill of 7 bytes ends inside characters and between a letter and its combining mark; 600 is
  // shorter than most of these lines but longer than a piece of ASCII.
  for (const uint32_t fill : {262144u, 7u, 600u}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + ", fill " + std::to_string(fill));
      const std::string bytes = "first\n" + c.line + "\nlast " + kE + "\n";
      FileBlock& file = load(bytes, true, fill);
      EXPECT_EQ(file.encoding, Encoding::Utf8);
      const std::vector<std::string> lines = linesof(file);
      // The two more are the lines "first" and "last". The loop below indexes by piece, so a wrong
      // count must stop the test here.
      ASSERT_EQ(lines.size(), c.piecewidths.size() + 2);
      std::string joined;
      for (std::size_t i = 0; i < c.piecewidths.size(); ++i) {
        const std::string& piece = lines[i + 1];
        EXPECT_EQ(firstbadutf8(piece), std::string::npos) << "piece " << i;
        EXPECT_EQ(textwidth(piece, Encoding::Utf8), c.piecewidths[i]) << "piece " << i;
        joined += piece;
      }
      // With the widths right, this shows that no byte was lost or doubled at a split.
      EXPECT_EQ(joined, c.line);
      EXPECT_EQ(save(file), bytes);
    }
  }
}

// A file that turns out not to be UTF-8 is split and tab-expanded as bytes throughout, also
// before the line that shows it.
TEST_F(Utf8Load, AFileFoundInvalidLaterIsReadAsBytesThroughout) {
  // 1,200 bytes in 600 columns: as UTF-8 it would be two pieces, 511 + 89, but as bytes it is
  // three, 511 + 511 + 178. The piece sizes thus tell which way the line was read.
  const std::string longline = repeated(kE, 600);
  for (const uint32_t fill : {262144u, 7u}) {
    SCOPED_TRACE(fill);
    const std::string bytes = kE + "\tx\n" + longline + "\nbad \xFF\n";
    FileBlock& file = load(bytes, true, fill);
    EXPECT_EQ(file.encoding, Encoding::Bytes);
    const std::vector<std::string> lines = linesof(file);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], kE + "      x");  // é is two bytes: two columns
    EXPECT_EQ(lines[1].size(), 511u);
    EXPECT_EQ(lines[2].size(), 511u);
    EXPECT_EQ(lines[3].size(), 178u);
    // The bad byte is on the third line of the file, but the message counts lines as held: one,
    // then three pieces, then the fifth. The 2 in the first message matches the two splits of the
    // one long line.
    EXPECT_EQ(postedtexts(*editor), (std::vector<std::string>{
                                        "E:2 lines in input file longer than 255, lines split (joined again when written)",
                                        "I:not valid UTF-8 at line 5: shown byte by byte"}));
    EXPECT_EQ(save(file), bytes);
  }
}

TEST_F(Utf8Load, TabsExpandByColumns) {
  struct Case {
    const char* what;
    std::string line;
    std::string shown;
  };
  // A tab goes to the next multiple of 8 columns, so é leaves 7 blanks and 中 leaves 6. In the last
  // row 252 wide characters take 504 columns and the tab would reach 512, past the limit; left as
  // it is, the line has 504 + 1 + 5 = 510 columns.
  const Case cases[] = {
      {"after an accent", kE + "\tx", kE + "       x"},
      {"after a wide character", kZhong + "\tx", kZhong + "      x"},
      {"after a combining mark", kCombined + "\tx", kCombined + "       x"},
      {"leading tabs", "\t\t" + kZhong, "                " + kZhong},
      {"a tab too near the limit", repeated(kZhong, 252) + "\t" + repeated(kE, 5),
       repeated(kZhong, 252) + "\t" + repeated(kE, 5)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string bytes = c.line + "\n";
    FileBlock& file = load(bytes);
    EXPECT_EQ(file.encoding, Encoding::Utf8);
    // One line is expected even for the last row, which is 767 bytes long: the limit counts
    // columns.
    EXPECT_EQ(linesof(file), std::vector<std::string>{c.shown});
    EXPECT_EQ(save(file), bytes);
  }
}

// GET: lines joining a file follow its encoding; nothing is looked at for validity.
TEST_F(Utf8Load, LinesJoiningAFileCountItsColumns) {
  writebytes(dir / "part.txt", kE + "\tx\n" + repeated(kE, 600) + "\n");
  for (const Encoding encoding : {Encoding::Utf8, Encoding::Bytes}) {
    SCOPED_TRACE(isutf8(encoding));
    FileBlock& host = load("a\n");
    // Set by hand after a load that chose Utf8, so the Bytes pass shows that the encoding of the
    // file decides, although the locale is still UTF-8.
    host.encoding = encoding;
    host.currentline = testing::lineat(host, 1);
    Message message;
    EXPECT_EQ(loadfile(host, dir / "part.txt", 1, kAllLines, message), 299);
    const std::vector<std::string> lines = linesof(host);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[1], isutf8(encoding) ? kE + "       x" : kE + "      x");
    // "a", the line with the tab, and the 600 accented letters in two pieces by columns or three
    // by bytes.
    EXPECT_EQ(lines.size(), isutf8(encoding) ? 4u : 5u);
  }
}

// The loader's own check gives the same answer as the shared one on every lead byte with
// every second byte, at every length.
TEST(Utf8Check, AgreesWithTheSharedCheck) {
  // Lead bytes below 0x80 are ASCII and left to the runs further down. The texts here have at most
  // seven bytes, so they do not fill one eight-byte step.
  for (int lead = 0x80; lead < 0x100; ++lead) {
    for (int second = 0; second < 0x100; ++second) {
      for (const std::string tail : {"", "\x80", "\x80\x80", "\xBF\x80x", "x"}) {
        // The "ab" in front keeps the offset of a bad character from being 0, so the comparison
        // tests the place found and not only whether one was found.
        const std::string text = "ab" + std::string(1, static_cast<char>(lead)) + static_cast<char>(second) + tail;
        ASSERT_EQ(firstinvalidutf8(text), firstbadutf8(text)) << lead << " " << second << " " << tail.size();
      }
    }
  }
  // After ASCII runs of every length around the eight-byte steps, a good and a bad byte
  // beyond ASCII at every place.
  for (std::size_t run = 0; run < 40; ++run) {
    for (const std::string beyond : {"\xC3\xA9", "\xE4\xB8\xAD", "\xC3", "\xFF", "\xED\xA0\x80"}) {
      // The second run has 0 to 10 letters, so the second character falls at changing places
      // within a step, also right after the first. With a valid one both checks must pass the
      // whole text; with a bad one they must stop at the same byte.
      const std::string text = std::string(run, 'a') + beyond + std::string(run % 11, 'b') + beyond;
      ASSERT_EQ(firstinvalidutf8(text), firstbadutf8(text)) << run << " " << beyond.size();
    }
  }
}

}  // namespace
}  // namespace ostrel
