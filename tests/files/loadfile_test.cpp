/*
 * Checks how a disk file is read into the lines of a file in the ring: which lines arrive, where
 * they go, and what result and messages come back. 299 means the end of the file was met, 0 that
 * the requested count was read first, 298 that memory ran out; open failures give other codes,
 * with a text in message. Split lines and unexpanded tabs are posted to the editor's queue
 * instead. checkfile gives an empty string when the stored lines are consistent.
 */
#include "files/loadfile.h"

#include <sys/resource.h>

#include <gtest/gtest.h>

#include "diskfixture.h"
#include "core/editor.h"
#include "store/filering.h"
#include "store/linestore.h"
#include "testfiles.h"
#include "testmessages.h"
#include "store/linenumbers.h"

namespace ostrel {
namespace {

using testing::ScratchDir;
using testing::postedtexts;
using testing::addfile;
using testing::linesof;
using testing::writebytes;

class LoadFile : public ::testing::Test {
 protected:
  FileBlock& emptyfile() {
    FileBlock& file = addfile(editor, current, {}, dir / "in.txt");
    return file;
  }
  ScratchDir dir;
  Editor editor;
  FileBlock* current = nullptr;
};

TEST_F(LoadFile, AWholeFileEndsAtItsEndWithTabsExpandedAndItsLineEnd) {
  writebytes(dir / "in.txt", "one\r\n\ttab\r\nthree   \r\n");
  FileBlock& file = emptyfile();
  Message message;
  // form starts with values the load must replace, CR and "x", so a loadfile that left them alone
  // would fail below.
  FileForm form{LineEnd::CR, "x"};
  EXPECT_EQ(loadfile(file, file.name, 1, kAllLines, message, &form), 299);
  EXPECT_EQ(linesof(file), (std::vector<std::string>{"one", "        tab", "three"}));
  EXPECT_EQ(form.lineend, LineEnd::CRLF);
  EXPECT_EQ(form.tail, "");
  EXPECT_TRUE(message.empty());
  EXPECT_TRUE(editor.messages.queue.empty());
  EXPECT_EQ(file.currentline->text(), "three");
  EXPECT_EQ(checkfile(file), "");
}

TEST_F(LoadFile, AFileWithoutLineEndsGetsLF) {
  for (const std::string bytes : {"", "no line end"}) {
    SCOPED_TRACE(bytes);
    writebytes(dir / "plain.txt", bytes);
    Editor fresh;
    FileBlock* at = nullptr;
    FileBlock& file = addfile(fresh, at, {}, dir / "plain.txt");
    Message message;
    FileForm form{LineEnd::CRLF, {}};
    EXPECT_EQ(loadfile(file, file.name, 1, kAllLines, message, &form), 299);
    EXPECT_EQ(form.lineend, LineEnd::LF);
  }
}

TEST_F(LoadFile, LinesGoAfterTheCurrentLineAndTheRestIsRenumbered) {
  writebytes(dir / "part.txt", "l1\nl2\nl3\nl4\nl5\nl6\nl7\n");
  FileBlock& file = addfile(editor, current, {"a", "b", "c"}, "x.txt");
  file.currentline = testing::lineat(file, 1);
  Message message;
  // Lines 5 to 7 of the file, as GET name 5 3 asks.
  EXPECT_EQ(loadfile(file, dir / "part.txt", 5, 3, message), 0);
  EXPECT_EQ(linesof(file), (std::vector<std::string>{"a", "l5", "l6", "l7", "b", "c"}));
  EXPECT_EQ(file.currentline->text(), "l7");
  EXPECT_EQ(linenumber(file, file.currentline), 4);
  EXPECT_EQ(checkfile(file), "");
  // Past the end: nothing is inserted and the end is reported.
  EXPECT_EQ(loadfile(file, dir / "part.txt", 9999, kAllLines, message), 299);
  EXPECT_EQ(file.size(), 6);
}

TEST_F(LoadFile, OpenFailuresAndReadErrorsGiveTheirResultAndText) {
  FileBlock& file = emptyfile();
  Message message;
  // The text is the one ioopenin sets, but a missing file becomes result 2, while the 202 for a
  // FIFO passes through unchanged.
  EXPECT_EQ(loadfile(file, dir / "none.txt", 1, kAllLines, message), 2);
  EXPECT_EQ(message, "Error opening input file " + (dir / "none.txt") + ": No such file or directory");

  const std::string fifo = dir / "pipe";
  ::mkfifo(fifo.c_str(), 0600);
  message.clear();
  EXPECT_EQ(loadfile(file, fifo, 1, kAllLines, message), 202);
  EXPECT_EQ(message, "Filename is a device driver: " + fifo);
  EXPECT_EQ(file.size(), 0);
}

TEST_F(LoadFile, SplitLinesAndKeptTabsAreReported) {
  // A 1,200-character line and a 700-character one: three splits in all.
  writebytes(dir / "in.txt", std::string(1200, 'w') + "\n" + std::string(700, 'v') + "\n");
  FileBlock& file = emptyfile();
  Message message;
  // 1200 characters make 511, 511 and 178, and 700 make 511 and 189: 5 lines from 3 splits, the
  // third being the piece of 178.
  EXPECT_EQ(loadfile(file, file.name, 1, kAllLines, message), 299);
  EXPECT_EQ(file.size(), 5);
  EXPECT_EQ(testing::lineat(file, 3)->text().size(), 178u);
  EXPECT_EQ(postedtexts(editor), (std::vector<std::string>{"E:3 lines in input file longer than 255, lines split (joined again when written)"}));

  editor.messages.queue.clear();
  const std::string neartheend = std::string(505, 'x') + "\tabcde";
  writebytes(dir / "tabs.txt", neartheend + "\n\tfits\n");
  FileBlock& tabs = addfile(editor, current, {}, dir / "tabs.txt");
  EXPECT_EQ(loadfile(tabs, tabs.name, 1, kAllLines, message), 299);
  EXPECT_EQ(linesof(tabs), (std::vector<std::string>{neartheend, "        fits"}));
  EXPECT_EQ(postedtexts(editor), (std::vector<std::string>{"E:1 line in input file too long to expand tabs"}));
}

// Memory that runs out while lines are added keeps the lines read so far and gives 298.
// The child's address space is limited, which the sanitizers' shadow memory cannot live with.
TEST_F(LoadFile, MemoryRunningOutKeepsTheLinesSoFar) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "a limited address space cannot hold the address sanitizer's shadow memory";
#else
  // A sparse file of NUL bytes: no line end anywhere, so every 511 bytes make a line.
  const std::string path = dir / "huge.bin";
  { std::ofstream out(path); }
  ASSERT_EQ(::truncate(path.c_str(), 2LL << 30), 0);
  // The limit holds for a whole process, so it is set in a child; the codes 10 to 14 tell which
  // check failed. 512 MiB of address space meets a 2 GiB file, about 4.2 million lines of 511
  // bytes.
  const int code = testing::inchild([&] {
    Editor child;
    FileBlock* at = nullptr;
    FileBlock& file = addfile(child, at, {}, path);
    struct rlimit limit {};
    ::getrlimit(RLIMIT_AS, &limit);
    rlimit tight{static_cast<rlim_t>(512) << 20, limit.rlim_max};
    if (::setrlimit(RLIMIT_AS, &tight) != 0) return 10;
    Message message;
    const int result = loadfile(file, path, 1, kAllLines, message);
    if (result != 298) return 11;
    if (message != "File will not fit in memory: " + path) return 12;
    if (file.size() < 1000 || checkfile(file) != "") return 13;
    // The current line must be the last one added, directly before the endoffile line.
    if (file.currentline != file.endoffile->previous) return 14;
    return 0;
  });
  EXPECT_EQ(code, 0);
#endif
}

}  // namespace
}  // namespace ostrel
