#include "files/ioblock.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "diskfixture.h"
#include "core/editor.h"

namespace ostrel {
namespace {

using testing::ScratchDir;
using testing::readbytes;
using testing::writebytes;

struct ReadResult {
  std::vector<std::string> lines;
  int splitcount = 0;
  bool lineendfound = false;
  LineEnd lineend = LineEnd::LF;
  int status = 0;
};

ReadResult readall(Editor& editor, const std::string& path) {
  std::unique_ptr<IoBlock> block;
  EXPECT_EQ(ioalloc(editor, block, path), 0);
  ioopenin(*block);
  EXPECT_EQ(block->status, 0) << block->text.str();
  ReadResult result;
  while (auto line = ioreadline(*block)) result.lines.emplace_back(*line);
  result.splitcount = block->splitcount;
  result.lineendfound = block->lineendfound;
  result.lineend = block->lineend;
  result.status = block->status;
  ioclose(*block);
  return result;
}

struct ReaderCase {
  const char* what;
  std::string bytes;
  std::vector<std::string> lines;
  std::optional<LineEnd> lineend;  // none: the file has no line end at all
  int splitcount = 0;
};

const std::string k511(511, 'x');

std::vector<ReaderCase> readercases() {
  return {
      {"LF lines", "a\nbb\n\nccc\n", {"a", "bb", "", "ccc"}, LineEnd::LF},
      {"LF, last line without terminator", "a\nb", {"a", "b"}, LineEnd::LF},
      {"CR LF lines", "a\r\nb\r\n", {"a", "b"}, LineEnd::CRLF},
      {"CR lines", "a\rb\r", {"a", "b"}, LineEnd::CR},
      {"CR LF, last line without terminator", "a\r\nb", {"a", "b"}, LineEnd::CRLF},
      {"a lone CR also ends a line in a CR LF file", "a\r\nb\rc\r\n", {"a", "b", "c"}, LineEnd::CRLF},
      {"LF stays in the line of a CR file", "a\rb\nc\r", {"a", "b\nc"}, LineEnd::CR},
      {"Ctrl+Z after a CR LF line ends the file", "a\r\n\x1aMORE\r\n", {"a"}, LineEnd::CRLF},
      {"Ctrl+Z after the last CR line", "a\rb\r\x1a", {"a", "b"}, LineEnd::CR},
      {"Ctrl+Z in an LF file is a character", "a\n\x1a\nb\n", {"a", "\x1a", "b"}, LineEnd::LF},
      {"empty file", "", {}, std::nullopt},
      {"one line, no line end at all", "abc", {"abc"}, std::nullopt},
      {"NUL and bytes from 128 up", std::string("a\0b\x80\xff\n", 6), {std::string("a\0b\x80\xff", 5)}, LineEnd::LF},
      {"511 characters come back whole", k511 + "\n" + "y\n", {k511, "y"}, LineEnd::LF},
      {"512 characters: 511 and 1", k511 + "z\n", {k511, "z"}, LineEnd::LF, 1},
      {"1200 characters: 511, 511, 178", std::string(1200, 'q') + "\n",
       {std::string(511, 'q'), std::string(511, 'q'), std::string(178, 'q')}, LineEnd::LF, 2},
      {"1200 characters without a terminator", std::string(1200, 'q'),
       {std::string(511, 'q'), std::string(511, 'q'), std::string(178, 'q')}, std::nullopt, 2},
      {"a long CR LF line split", "x\r\n" + std::string(600, 'r') + "\r\nnext\r\n",
       {"x", std::string(511, 'r'), std::string(89, 'r'), "next"}, LineEnd::CRLF, 1},
  };
}

// Every case is read with the normal fill and with fills so small that CR and LF, and the
// pieces of long lines, fall on fill boundaries.
TEST(IoBlockReader, LinesTerminatorsAndSplitsAtEveryFillSize) {
  ScratchDir dir;
  const std::string path = dir / "in.txt";
  for (const uint16_t fill : {uint16_t{4}, uint16_t{7}, uint16_t{16}, uint16_t{8192}}) {
    for (const ReaderCase& row : readercases()) {
      SCOPED_TRACE(std::string(row.what) + ", fill " + std::to_string(fill));
      writebytes(path, row.bytes);
      Editor editor;
      editor.files.fillsize = fill;
      const ReadResult got = readall(editor, path);
      EXPECT_EQ(got.lines, row.lines);
      EXPECT_EQ(got.splitcount, row.splitcount);
      EXPECT_EQ(got.status, 0);
      EXPECT_EQ(got.lineendfound, row.lineend.has_value());
      if (row.lineend) {
        EXPECT_EQ(got.lineend, *row.lineend);
      }
    }
  }
}

TEST(IoBlockReader, TheTerminatorIsChosenFromTheFirstFill) {
  ScratchDir dir;
  const std::string path = dir / "in.txt";
  // A CR beyond the first fill of an LF file stays part of its line.
  const std::string bytes = std::string(9000, 'a') + "\nb\rc\n";
  writebytes(path, bytes);
  Editor editor;
  const ReadResult got = readall(editor, path);
  ASSERT_EQ(got.lines.size(), 19u);  // 17 pieces of 511 and one of 313, then "b\rc"
  EXPECT_EQ(got.lines.back(), "b\rc");
  EXPECT_EQ(got.lineend, LineEnd::LF);
  // The same CR inside the first fill makes CR the terminator.
  writebytes(path, "a\nb\rc\n");
  const ReadResult cr = readall(editor, path);
  EXPECT_EQ(cr.lines, (std::vector<std::string>{"a\nb", "c\n"}));
}

TEST(IoBlockReader, ReadingPastTheEndAndFromAnOutputBlock) {
  ScratchDir dir;
  const std::string path = dir / "in.txt";
  writebytes(path, "only\n");
  Editor editor;
  std::unique_ptr<IoBlock> block;
  ioalloc(editor, block, path);
  ioopenin(*block);
  EXPECT_EQ(ioreadline(*block), std::optional<std::string_view>("only"));
  EXPECT_EQ(ioreadline(*block), std::nullopt);
  EXPECT_EQ(block->status, 0);
  EXPECT_TRUE(block->endoffile);
  EXPECT_EQ(ioreadline(*block), std::nullopt);
  EXPECT_EQ(block->status, 218);
  EXPECT_TRUE(isclosed(*block));

  std::unique_ptr<IoBlock> out;
  ioalloc(editor, out, dir / "out.txt");
  ioopenout(*out);
  EXPECT_EQ(ioreadline(*out), std::nullopt);
  EXPECT_EQ(out->status, 217);
  EXPECT_TRUE(isclosed(*out));
}

TEST(IoBlockOpen, FailuresCarryTheirStatusAndText) {
  ScratchDir dir;
  Editor editor;
  std::unique_ptr<IoBlock> block;

  ioalloc(editor, block, dir / "missing.txt");
  ioopenin(*block);
  EXPECT_EQ(block->status, 215);
  EXPECT_EQ(block->text, "Error opening input file " + (dir / "missing.txt") + ": No such file or directory");
  EXPECT_TRUE(isclosed(*block));

  const std::string fifo = dir / "pipe";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  ioalloc(editor, block, fifo);
  ioopenin(*block);
  EXPECT_EQ(block->status, 202);
  EXPECT_EQ(block->text, "Filename is a device driver: " + fifo);
  // Nothing reads the FIFO: writing to it is refused rather than waited for.
  ioalloc(editor, block, fifo);
  ioopenout(*block);
  EXPECT_EQ(block->status, 214);
  EXPECT_EQ(block->text, "Error opening output file " + fifo + ": No such device or address");

  ioalloc(editor, block, dir.path());
  ioopenin(*block);
  EXPECT_EQ(block->status, 215);
  EXPECT_EQ(block->text, "Error opening input file " + dir.path() + ": Is a directory");

  ioalloc(editor, block, dir / "nodir/x.txt");
  ioopenout(*block);
  EXPECT_EQ(block->status, 214);
  EXPECT_EQ(block->text, "Error opening output file " + (dir / "nodir/x.txt") + ": No such file or directory");

  ioalloc(editor, block, dir / "in.txt");
  writebytes(dir / "in.txt", "x\n");
  ioopenin(*block);
  iowriteline(*block, "text");
  EXPECT_EQ(block->status, 203);
  EXPECT_EQ(block->text, "File not open for output: " + (dir / "in.txt"));
}

TEST(IoBlockOpen, AReadOnlyFileCannotBeOpenedForOutputByAnOrdinaryUser) {
  ScratchDir dir;
  const std::string path = dir / "ro.txt";
  writebytes(path, "keep\n");
  ::chmod(path.c_str(), 0444);
  ::chmod(dir.path().c_str(), 0755);
  const auto attempt = [&] {
    Editor editor;
    std::unique_ptr<IoBlock> block;
    ioalloc(editor, block, path);
    ioopenout(*block);
    const bool ok = block->status == 214 &&
                    block->text == "Error opening output file " + path + ": Permission denied";
    return ok ? 0 : 1;
  };
  const int code = testing::isroot() ? testing::asnobody(attempt) : attempt();
  EXPECT_EQ(code, 0);
  EXPECT_EQ(readbytes(path), "keep\n");
}

TEST(IoBlockWriter, EachLineEndsWithTheBlocksLineEnd) {
  ScratchDir dir;
  Editor editor;
  editor.files.fillsize = 4;  // lines longer than the buffer cross flushes
  for (const auto& [lineend, expected] :
       std::vector<std::pair<LineEnd, std::string>>{{LineEnd::LF, "abcdefg\n\nz\n"},
                                                   {LineEnd::CRLF, "abcdefg\r\n\r\nz\r\n"},
                                                   {LineEnd::CR, "abcdefg\r\rz\r"}}) {
    SCOPED_TRACE(expected);
    std::unique_ptr<IoBlock> block;
    ioalloc(editor, block, dir / "out.txt");
    ioopenout(*block);
    block->lineend = lineend;
    iowriteline(*block, "abcdefg");
    iowriteline(*block, "");
    iowriteline(*block, "z");
    ioclose(*block);
    EXPECT_EQ(block->status, 0);
    EXPECT_EQ(readbytes(dir / "out.txt"), expected);
  }
  // Appending keeps what is there.
  std::unique_ptr<IoBlock> block;
  ioalloc(editor, block, dir / "out.txt");
  ioopenappend(*block);
  iowriteline(*block, "more");
  ioclose(*block);
  EXPECT_EQ(readbytes(dir / "out.txt"), "abcdefg\r\rz\rmore\n");
}

TEST(IoBlockWriter, AFailingFinalFlushIsPostedAndTheBlockClosesOnce) {
  Editor editor;
  std::unique_ptr<IoBlock> block;
  ioalloc(editor, block, "/dev/full");
  ioopenout(*block);
  ASSERT_EQ(block->status, 0) << block->text.str();
  iowriteline(*block, "lost");
  ioclose(*block);
  EXPECT_EQ(block->status, 216);
  EXPECT_EQ(block->text, "Output I/O error on file /dev/full: No space left on device");
  ASSERT_EQ(editor.messages.queue.size(), 1u);
  EXPECT_TRUE(editor.messages.queue[0].error);
  EXPECT_EQ(editor.messages.queue[0].text, "Output I/O error on file /dev/full: No space left on device");
  ioclose(*block);
  EXPECT_EQ(editor.messages.queue.size(), 1u);

  // A flush that fails while writing closes the block; the later close does nothing.
  editor.files.fillsize = 4;
  ioalloc(editor, block, "/dev/full");
  ioopenout(*block);
  iowriteline(*block, "longer than the buffer");
  EXPECT_EQ(block->status, 216);
  EXPECT_TRUE(isclosed(*block));
  ioclose(*block);
  EXPECT_EQ(editor.messages.queue.size(), 1u);
}

TEST(IoBlockBuffer, HeapBuffersHalveThenTheStaticBufferServesOneBlock) {
  ScratchDir dir;
  const std::string path = dir / "in.txt";
  writebytes(path, "a\nb\n");
  Editor editor;
  std::unique_ptr<IoBlock> block;

  editor.files.heapbufferlimit = 2048 + 512;  // 8192 and 4096 are refused
  ioalloc(editor, block, path);
  ioopenin(*block);
  EXPECT_EQ(block->buffersize, 2048u);
  EXPECT_FALSE(block->staticbuffer);
  ioclose(*block);

  editor.files.heapbufferlimit = 0;
  ioalloc(editor, block, path);
  ioopenin(*block);
  EXPECT_EQ(block->buffersize, 512u);
  EXPECT_TRUE(block->staticbuffer);
  EXPECT_EQ(ioreadline(*block), std::optional<std::string_view>("a"));

  std::unique_ptr<IoBlock> second;
  ioalloc(editor, second, path);
  ioopenin(*second);
  EXPECT_EQ(second->status, 201);
  EXPECT_EQ(second->text, "No memory to open " + path);

  EXPECT_EQ(ioreadline(*block), std::optional<std::string_view>("b"));
  ioclose(*block);
  ioalloc(editor, second, path);
  ioopenin(*second);
  EXPECT_EQ(second->status, 0);
  EXPECT_TRUE(second->staticbuffer);
}

TEST(IoBlockStatusText, EveryStatusHasItsText) {
  const struct {
    int status;
    const char* text;
  } rows[] = {
      {0, ""},
      {201, "No memory to open f.txt"},
      {202, "Filename is a device driver: f.txt"},
      {203, "File not open for output: f.txt"},
      {213, "Unable to open file: f.txt"},
      {214, "Unable to open file: f.txt"},
      {215, "Unable to open file: f.txt"},
      {216, "I/O error writing f.txt"},
      {217, "File not open for input: f.txt"},
      {218, "Read past end-of-file on f.txt"},
      {EACCES, "Permission denied   file = f.txt"},
      {ENOSPC, "No space left on device   file = f.txt"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.status);
    EXPECT_EQ(iostatustext(row.status, "f.txt"), row.text);
  }
}

}  // namespace
}  // namespace ostrel
