#include "edit/clipboardcommand.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editfixture.h"
#include "store/fileblock.h"

namespace ostrel {
namespace {

using testing::linesof;
using testing::Messages;
using Lines = std::vector<std::string>;

class ClipboardCommand : public testing::EditFixture {};

const Lines kFive = {"one", "two", "three", "four", "five"};

// What goes on the clipboard (a line end after each line), what is left of the file and
// the current line, for COPY and CUT with and without targets, and the refusals.
TEST_F(ClipboardCommand, CopiesAndCutsTheLinesUpToTheTarget) {
  struct Case {
    std::string text;
    int from;
    int rc;
    std::string clipboard;  // "" and no copy at all when nothing was sent
    Lines after;
    int line;
    std::string message;
    Messages posted;
  };
  const Case cases[] = {
      {"CLIPBOARD COPY", 2, 0, "two\n", kFive, 2, "", {"I:1 line copied to the clipboard"}},
      {"CLIP COPY 2", 2, 0, "two\nthree\n", kFive, 2, "", {"I:2 lines copied to the clipboard"}},
      {"CLIPBOARD copy *", 4, 0, "four\nfive\n", kFive, 4, "", {"I:2 lines copied to the clipboard"}},
      {"CLIPBOARD COPY /four/", 1, 0, "one\ntwo\nthree\n", kFive, 1, "", {"I:3 lines copied to the clipboard"}},
      // Top-of-File is passed over, as DELETE passes over it.
      {"CLIPBOARD COPY 2", 0, 0, "one\n", kFive, 0, "", {"I:1 line copied to the clipboard"}},
      {"CLIPBOARD CUT", 2, 0, "two\n", {"one", "three", "four", "five"}, 2, "", {"I:1 line cut to the clipboard"}},
      {"CLIPBOARD CUT 3", 1, 0, "one\ntwo\nthree\n", {"four", "five"}, 1, "", {"I:3 lines cut to the clipboard"}},
      {"CLIPBOARD COPY", 6, 2, "", kFive, 6, "Target line does not follow current line", {}},
      {"CLIPBOARD", 1, 5, "", kFive, 1, "Invalid operand", {}},
      {"CLIPBOARD PASTE", 1, 5, "", kFive, 1, "Invalid operand", {}},
      {"CLIPBOARD CUT /zzz/", 1, 2, "", kFive, 1, " Target \"zzz\" not found", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text + " from " + std::to_string(c.from));
    port.clipboard.clear();
    port.clipboardcount = 0;
    make(kFive, c.from);
    const Outcome out = run(clipboardcommand, c.text);
    EXPECT_EQ(out.rc, c.rc);
    EXPECT_EQ(out.message, c.message);
    EXPECT_EQ(port.clipboard, c.clipboard);
    EXPECT_EQ(port.clipboardcount, c.clipboard.empty() ? 0 : 1);
    EXPECT_EQ(linesof(*file), c.after);
    EXPECT_EQ(out.line, c.line);
    EXPECT_EQ(takemessages(), c.posted);
    EXPECT_EQ(file->changed(), c.after != kFive);
  }
}

// A CUT never deletes what did not reach the clipboard: not on a screen without one, not
// when the text is larger than a copy may be, not in a READONLY file (which may be copied).
TEST_F(ClipboardCommand, NothingIsCutThatWasNotCopied) {
  make(kFive, 1);
  port.hasclipboard = false;
  Outcome out = run(clipboardcommand, "CLIPBOARD CUT 2");
  EXPECT_EQ(out.rc, 8);
  EXPECT_EQ(out.message, "The terminal has no clipboard");
  EXPECT_EQ(linesof(*file), kFive);
  port.hasclipboard = true;

  const std::string half(kClipboardLimit / 2, 'x');
  make({half, half, "small"}, 1);
  out = run(clipboardcommand, "CLIPBOARD CUT 2");
  EXPECT_EQ(out.rc, 8);
  EXPECT_EQ(out.message, "Too much for the clipboard: more than 512 KiB");
  EXPECT_EQ(port.clipboardcount, 0);
  EXPECT_EQ(linesof(*file).size(), 3u);
  // Up to the limit it goes.
  make({std::string(kClipboardLimit - 1, 'y'), "small"}, 1);
  EXPECT_EQ(run(clipboardcommand, "CLIPBOARD COPY").rc, 0);
  EXPECT_EQ(port.clipboard.size(), kClipboardLimit);

  make(kFive, 1);
  file->readonly = true;
  out = run(clipboardcommand, "CLIPBOARD CUT");
  EXPECT_EQ(out.rc, 12);
  EXPECT_EQ(out.message, "File is read-only");
  EXPECT_EQ(linesof(*file), kFive);
  EXPECT_EQ(run(clipboardcommand, "CLIPBOARD COPY").rc, 0);
  EXPECT_EQ(port.clipboard, "one\n");

  port.clipboardcount = 0;
  make({}, 0);
  out = run(clipboardcommand, "CLIPBOARD COPY");
  EXPECT_EQ(out.rc, 1);
  EXPECT_EQ(out.message, "No lines for the clipboard");
  EXPECT_EQ(port.clipboardcount, 0);
}

// The clipboard takes text: a code page file's bytes go as their characters, a UTF-8
// file's as they are.
TEST_F(ClipboardCommand, ACodePageFilesBytesGoAsTheirCharacters) {
  make({"caf\xe9 \xa4", "na\xc3\xafve"}, 1);
  file->encoding = Encoding::Bytes;
  file->codepage = CodePage::Latin1;
  EXPECT_EQ(run(clipboardcommand, "CLIPBOARD COPY").rc, 0);
  EXPECT_EQ(port.clipboard, "caf\u00e9 \u00a4\n");
  file->encoding = Encoding::Utf8;
  file->currentline = file->currentline->next;
  EXPECT_EQ(run(clipboardcommand, "CLIPBOARD COPY").rc, 0);
  EXPECT_EQ(port.clipboard, "na\u00efve\n");
}

}  // namespace
}  // namespace ostrel
