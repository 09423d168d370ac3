// What the user did not change is written back exactly as it was read, in a changed line
// too (its unchanged start and end); IMAGE OFF and REWRITE ON write every line as shown.
#include <optional>
#include <random>

#include <gtest/gtest.h>

#include "diskfixture.h"
#include "core/editor.h"
#include "files/loadfile.h"
#include "files/startupload.h"
#include "files/writefile.h"
#include "store/filering.h"
#include "store/linestore.h"
#include "testfiles.h"
#include "testmessages.h"

namespace ostrel {
namespace {

using testing::ScratchDir;
using testing::linesof;
using testing::readbytes;
using testing::writebytes;

std::string everybyte() {
  std::string bytes;
  for (int c = 0; c < 256; ++c) bytes += static_cast<char>(c);
  return bytes;
}

// Random bytes of every value; without line ends when asked.
std::string randombytes(std::size_t count, bool lineends) {
  // The seed is fixed, so a failure comes back with the same bytes on the next run. Bytes left out
  // as line ends are replaced by later ones, and the length stays as asked.
  std::mt19937 random(20240601);
  std::string bytes;
  while (bytes.size() < count) {
    const char c = static_cast<char>(random() & 0xFF);
    if (!lineends && (c == '\n' || c == '\r')) continue;
    bytes += c;
  }
  return bytes;
}

// newtext is given as the line is shown, with tabs expanded, while afterchange and rewritten are
// the bytes expected on disk. A row that gives only its bytes is checked for the unchanged round
// trip alone.
struct RoundTrip {
  const char* what;
  std::string bytes;
  int changed = 0;            // the line given a new text (0: none)
  std::string newtext = {};
  std::string afterchange = {};
  std::optional<std::string> rewritten = {};  // what REWRITE ON writes (not looked at when none)
};

std::vector<RoundTrip> roundtrips() {
  const std::string line2000 = std::string(2000, 'j');
  // In the row with a tab near the limit, the tab after 505 characters would reach to column 512,
  // one more than the 511 a line holds, so it stays a tab in the shown text too.
  return {
      {"a Makefile", "all: x\n\tcc -o x x.c\n\nclean:\n\trm -f x\n", 2, "        cc -O2 -o x x.c",
       "all: x\n\tcc -O2 -o x x.c\n\nclean:\n\trm -f x\n", "all: x\n        cc -o x x.c\n\nclean:\n        rm -f x\n"},
      {"a TSV file", "a\tb\tc\n1\t22\t333\n", 1, "a       b       d", "a\tb\td\n1\t22\t333\n",
       "a       b       c\n1       22      333\n"},
      {"trailing blanks", "keep   \nx  \n   \n \n", 2, "y", "keep   \ny  \n   \n \n", "keep\nx\n\n\n"},
      {"a 2,000-character line", "a\n" + line2000 + "\nz\n", 3, std::string(511, 'k'),
       "a\n" + std::string(511, 'j') + std::string(511, 'k') + std::string(511, 'j') + std::string(467, 'j') + "\nz\n",
       "a\n" + std::string(511, 'j') + "\n" + std::string(511, 'j') + "\n" + std::string(511, 'j') + "\n" +
           std::string(467, 'j') + "\nz\n"},
      {"no final line end", "a\nb", 2, "c", "a\nc", "a\nb\n"},
      {"no line end at all", "single", 1, "other", "other", "single\n"},
      {"CR LF", "one\r\ntwo\r\n\r\n", 2, "2", "one\r\n2\r\n\r\n", "one\r\ntwo\r\n\r\n"},
      {"CR", "one\rtwo\r", 1, "1", "1\rtwo\r", "one\rtwo\r"},
      {"LF lines, one CR LF first", "x\r\ny\rz\nw\n", 3, "v", "x\r\ny\rz\nv\n", "x\ny\rz\nw\n"},
      {"mixed line ends, CR LF the most common", "a\r\nb\nc\r\nd", 2, "B", "a\r\nB\nc\r\nd",
       "a\r\nb\r\nc\r\nd\r\n"},
      {"every byte value", everybyte(), 2, "changed", everybyte().substr(0, 11) + "changed",
       everybyte().substr(0, 9) + "\n" + everybyte().substr(11) + "\n"},
      {"Ctrl+Z in an LF file", "a\n\x1a" "b\nc\n", 3, "C", "a\n\x1a" "b\nC\n", "a\n\x1a" "b\nc\n"},
      {"Ctrl+Z after a CR LF line, more after it", "a\r\nb\r\n\x1ajunk\r\nmore", 1, "A",
       "A\r\nb\r\n\x1ajunk\r\nmore", "a\r\nb\r\n\x1ajunk\r\nmore"},
      {"a tab too near the limit to expand", std::string(505, 'x') + "\tabcde\n", 1,
       std::string(505, 'y') + "\tabcde", std::string(505, 'y') + "\tabcde\n", std::string(505, 'x') + "\tabcde\n"},
      {"a byte-order mark", "\xEF\xBB\xBF\tfirst\r\nsecond\r\n", 1, "        1st", "\xEF\xBB\xBF\t1st\r\nsecond\r\n",
       "\xEF\xBB\xBF        first\r\nsecond\r\n"},
      {"only a byte-order mark", "\xEF\xBB\xBF", 1, "x", "\xEF\xBB\xBFx", "\xEF\xBB\xBF\n"},
      {"random bytes without line ends", randombytes(70000, false)},
      {"random bytes with line ends", randombytes(70000, true)},
  };
}

class RoundTripTest : public ::testing::Test {
 protected:
  // The file loaded as EDIT loads it.
  FileBlock& load(const std::string& bytes) {
    writebytes(dir / "f.txt", bytes);
    // The editor of the load before is destroyed here, so a block from an earlier call must not be
    // used after the next one.
    ring = std::make_unique<Editor>();
    ring->files.readfillsize = fill;
    FileBlock* current = nullptr;
    FileBlock& file = testing::addfile(*ring, current, {}, dir / "f.txt");
    Message message;
    const WholeLoad load = loadwholefile(file, message);
    EXPECT_EQ(load.outcome, LoadOutcome::Loaded) << message.str();
    // An empty answer from checkfile means it found nothing wrong, so a load that damaged the
    // block fails here and not in some later comparison.
    EXPECT_EQ(checkfile(file), "");
    return file;
  }
  std::string save(FileBlock& file) {
    Message message;
    EXPECT_EQ(writefile(file, file.name, file.topoffile, nullptr, message), 0) << message.str();
    return readbytes(file.name);
  }
  ScratchDir dir;
  std::unique_ptr<Editor> ring;
  uint32_t fill = 262144;
};

TEST_F(RoundTripTest, UnchangedFilesComeBackByteForByteChangedLinesAsShown) {
  // With fills of 7 bytes the seams fall inside lines, between CR and LF and within the byte-order
  // mark, and the result must be the same as with one large read.
  for (const uint32_t fills : {262144u, 7u}) {
    fill = fills;
    for (const RoundTrip& row : roundtrips()) {
      SCOPED_TRACE(std::string(row.what) + ", fill " + std::to_string(fill));
      EXPECT_EQ(save(load(row.bytes)), row.bytes);
      if (row.changed > 0) {
        // Each check loads the bytes again, so the changed line and the REWRITE flag are not
        // mixed.
        FileBlock& file = load(row.bytes);
        LineRecord* line = testing::lineat(file, row.changed);
        std::string text = row.newtext;
        Message message;
        ASSERT_EQ(replaceline(file, text, line, message), 0);
        EXPECT_EQ(save(file), row.afterchange);
      }
      if (row.rewritten) {
        FileBlock& file = load(row.bytes);
        file.rewrite = true;
        EXPECT_EQ(save(file), *row.rewritten);
      }
    }
  }
}

TEST_F(RoundTripTest, OnlyLinesWhoseBytesDifferFromTheirTextKeepThem) {
  // A line indented with tabs alone is written back from its text: its blanks as tabs.
  FileBlock& file = load("plain\n\n\tx\n\t\t  y\n \tz\na\tb\n\t  \ny \n \nlast");
  std::vector<bool> kept;
  for (const LineRecord* line = file.topoffile->next; line != file.endoffile; line = line->next) {
    kept.push_back(line->hasraw != 0);
  }
  // Blanks in front can be rebuilt as tabs: two tabs and two blanks show as 18 blanks and come
  // back the same. A blank before a tab shows as 8 blanks, which would come back as one tab, so
  // that line keeps its bytes. So do lines with an inner tab or trailing blanks. An empty line is
  // shown as one blank and needs none.
  EXPECT_EQ(kept, (std::vector<bool>{false, false, false, false, true, true, true, true, true, false}));
  EXPECT_EQ(linesof(file), (std::vector<std::string>{"plain", " ", "        x", "                  y", "        z",
                                                     "a       b", "", "y", "", "last"}));
  EXPECT_EQ(save(file), "plain\n\n\tx\n\t\t  y\n \tz\na\tb\n\t  \ny \n \nlast");
}

TEST_F(RoundTripTest, LinesAddedOrJoiningTakeTheFilesMostCommonLineEnd) {
  FileBlock& file = load("a\r\nb\r\nc\n");
  // Two lines end in CR LF and one in LF. The line added after "c" takes the common one, while "c"
  // keeps its own LF.
  EXPECT_EQ(file.lineend, LineEnd::CRLF);
  std::string text = "new";
  ASSERT_NE(addline(file, testing::lineat(file, 3), text), nullptr);
  EXPECT_EQ(save(file), "a\r\nb\r\nc\nnew\r\n");

  // A line added after a last line without a line end: that line gets one.
  FileBlock& open = load("a\nb");
  text = "c";
  ASSERT_NE(addline(open, testing::lineat(open, 2), text), nullptr);
  EXPECT_EQ(save(open), "a\nb\nc\n");

  // A line put between the pieces of a long line parts them.
  FileBlock& split = load(std::string(600, 'p') + "\n");
  text = "between";
  ASSERT_NE(addline(split, testing::lineat(split, 1), text), nullptr);
  // The 600 characters were pieces of 511 and 89 with no line end between them; now that another
  // line stands there, the first piece has to end as a line.
  EXPECT_EQ(save(split), std::string(511, 'p') + "\nbetween\n" + std::string(89, 'p') + "\n");

  // GET: the lines read end as the file they join, and keep their tabs.
  writebytes(dir / "part.txt", "\tone\r\ntwo\r\n");
  FileBlock& host = load("x\ny\n");
  // The lines read go in after the current line, so they land between "x" and "y".
  host.currentline = testing::lineat(host, 1);
  Message message;
  EXPECT_EQ(loadfile(host, dir / "part.txt", 1, kAllLines, message), 299);
  EXPECT_EQ(save(host), "x\n\tone\ntwo\ny\n");
}

TEST_F(RoundTripTest, AByteOrderMarkIsKeptAsideAndWrittenBeforeLineOne) {
  FileBlock& file = load("\xEF\xBB\xBFone\ntwo\n");
  EXPECT_TRUE(file.bom);
  EXPECT_EQ(linesof(file), (std::vector<std::string>{"one", "two"}));
  // A write that begins after line 1 has none; one without the mark, none either.
  Message message;
  ASSERT_EQ(writefile(file, dir / "part.txt", testing::lineat(file, 2), nullptr, message), 0);
  EXPECT_EQ(readbytes(dir / "part.txt"), "two\n");
  file.bom = false;
  EXPECT_EQ(save(file), "one\ntwo\n");
  file.bom = true;
  EXPECT_EQ(save(file), "\xEF\xBB\xBFone\ntwo\n");

  // A mark elsewhere is text; GET leaves the mark of the file it reads out.
  FileBlock& later = load("one\n\xEF\xBB\xBFtwo\n");
  EXPECT_FALSE(later.bom);
  EXPECT_EQ(linesof(later), (std::vector<std::string>{"one", "\xEF\xBB\xBFtwo"}));
  writebytes(dir / "marked.txt", "\xEF\xBB\xBFgot\n");
  FileBlock& host = load("x\n");
  host.currentline = testing::lineat(host, 1);
  EXPECT_EQ(loadfile(host, dir / "marked.txt", 1, kAllLines, message), 299);
  // The mark of the file read in is neither put into the text nor passed on to the host's flag.
  EXPECT_FALSE(host.bom);
  EXPECT_EQ(save(host), "x\ngot\n");
}

TEST_F(RoundTripTest, ImageOffWritesEveryLineAsShownWithBlanksAsTabs) {
  FileBlock& file = load("abc      d\r\nkeep   \n" + std::string(600, 'q'));
  // Every line is now built from its shown text. In the first one "abc" and six blanks put the d
  // in column 10, so a tab reaches column 8 and one blank is left. The trailing blanks go, all
  // line ends become CR LF, and the pieces of 511 and 89 become lines.
  file.image = false;
  EXPECT_EQ(save(file), "abc\t d\r\nkeep\r\n" + std::string(511, 'q') + "\r\n" + std::string(89, 'q') + "\r\n");
}

TEST_F(RoundTripTest, AOneLineFileOfFiftyMegabytesComesBackWhole) {
  std::string bytes(50u << 20, 'm');
  // 4099 is 8 times 511 and 11 more, so each tab falls 11 bytes further on in its piece than the
  // one before, and the tabs meet many places of a piece.
  for (std::size_t at = 1000; at < bytes.size(); at += 4099) bytes[at] = '\t';
  FileBlock& file = load(bytes);
  // Pieces are counted in bytes as read, a tab being one. Adding 510 rounds up: 52,428,800 bytes
  // make 102,600 full pieces and one of 200 bytes, 102,601 lines.
  EXPECT_EQ(file.size(), static_cast<int32_t>((bytes.size() + 510) / 511));
  // EXPECT_EQ would print both strings when they differ, which at this size would bury the
  // failure.
  EXPECT_TRUE(save(file) == bytes);
}

}  // namespace
}  // namespace ostrel
