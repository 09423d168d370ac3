/*
 * Checks how runs of blanks become tabs and what bytes a file held in memory leaves on disk. The
 * fixture builds a block from a list of lines with its path in a scratch directory. Each test then
 * calls writefile with a first line and a stop line, nullptr meaning up to the end, and compares
 * the return code, the message or the bytes read back.
 */
#include "files/writefile.h"

#include <gtest/gtest.h>

#include "diskfixture.h"
#include "files/loadfile.h"
#include "core/editor.h"
#include "store/filering.h"
#include "store/linestore.h"
#include "testfiles.h"

namespace ostrel {
namespace {

using testing::ScratchDir;
using testing::addfile;
using testing::readbytes;
using testing::writebytes;

// Tab stops lie every 8 columns. In the row with 20 blanks after "a", seven reach column 8 and
// eight reach column 16, giving two tabs, and the last five stay blanks.
TEST(BlanksToTabs, RunsReachingATabStopBecomeTabs) {
  const struct {
    const char* in;
    const char* out;
  } rows[] = {
      {"abc      d", "abc\t d"},             // six blanks: a tab to column 8, one blank left
      {"abcdefg  x", "abcdefg  x"},          // one blank before the stop is never replaced
      {"abcdef   x", "abcdef\t x"},
      {"a                    b", "a\t\t     b"},  // the blanks after the last stop stay
      {"        x", "\tx"},
      {"no runs at all", "no runs at all"},
      {"a b  c", "a b  c"},
      {" ", " "},
      {"", ""},
      {"x       y       z", "x\ty\tz"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.in);
    std::string text = row.in;
    blankstotabs(text);
    EXPECT_EQ(text, row.out);
  }
}

class WriteFile : public ::testing::Test {
 protected:
  FileBlock& file(const std::vector<std::string>& lines) { return addfile(editor, current, lines, dir / "f.txt"); }
  ScratchDir dir;
  Editor editor;
  FileBlock* current = nullptr;
  Message message;
};

TEST_F(WriteFile, RefusesReadOnlyAndEmptyFilesLeavingTheDiskAlone) {
  writebytes(dir / "f.txt", "on disk\n");
  FileBlock& empty = file({});
  EXPECT_EQ(writefile(empty, empty.name, empty.topoffile, nullptr, message), 3);
  EXPECT_EQ(message, "File is empty");
  FileBlock& locked = file({"text"});
  locked.readonly = true;
  EXPECT_EQ(writefile(locked, locked.name, locked.topoffile, nullptr, message), 12);
  EXPECT_EQ(message, "File is read-only");
  // Read after both refusals, this shows that neither one truncated or replaced the existing file.
  EXPECT_EQ(readbytes(dir / "f.txt"), "on disk\n");
}

TEST_F(WriteFile, EveryLineEndsWithTheFilesLineEndAndABlankLineIsEmpty) {
  for (const auto& [lineend, expected] :
       std::vector<std::pair<LineEnd, std::string>>{{LineEnd::LF, "a\n\nb\n"},
                                                   {LineEnd::CRLF, "a\r\n\r\nb\r\n"},
                                                   {LineEnd::CR, "a\r\rb\r"}}) {
    SCOPED_TRACE(expected);
    FileBlock& f = file({"a", "", "b"});
    f.lineend = lineend;
    EXPECT_EQ(writefile(f, f.name, f.topoffile, nullptr, message), 0);
    EXPECT_EQ(readbytes(f.name), expected);
  }
  // One empty line is not an empty file: it is written as a bare line end, while a block with no
  // lines at all is refused with 3.
  FileBlock& blank = file({""});
  blank.lineend = LineEnd::CRLF;
  EXPECT_EQ(writefile(blank, blank.name, blank.topoffile, nullptr, message), 0);
  EXPECT_EQ(readbytes(blank.name), "\r\n");
}

TEST_F(WriteFile, ImageOffSavesRunsOfBlanksAsTabs) {
  FileBlock& f = file({"abc      d", "plain"});
  f.image = false;
  EXPECT_EQ(writefile(f, f.name, f.topoffile, nullptr, message), 0);
  EXPECT_EQ(readbytes(f.name), "abc\t d\nplain\n");
}

TEST_F(WriteFile, ARunOfLinesStopsBeforeTheStopLine) {
  FileBlock& f = file({"1", "2", "3", "4"});
  EXPECT_EQ(writefile(f, dir / "part.txt", testing::lineat(f, 2), testing::lineat(f, 4), message), 0);
  EXPECT_EQ(readbytes(dir / "part.txt"), "2\n3\n");
}

}  // namespace
}  // namespace ostrel
