/*
 * Exercises the buffered line reader and writer against real files, FIFOs, directories and
 * /dev/full. A block goes through ioalloc, one of the open calls, reads or writes, and ioclose;
 * failures are left in its status and text, which the tests read afterwards. The reader runs one
 * table of inputs through several fill sizes, since the lines must not depend on how the bytes
 * arrive. The settings that shrink buffers live in the Editor and are set before the block is
 * opened.
 */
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

// Each line as the reader gives it: its bytes, then how it ended (| LF, | CRLF, | CR,
// | none for a last line without a line end, | join for a piece of a longer line), a "+"
// in front of the bytes of a piece that continues the one before.
struct ReadResult {
  std::vector<std::string> lines;
  int splitcount = 0;
  bool lineendfound = false;
  LineEnd lineend = LineEnd::LF;
  std::string tail;
  int status = 0;
};

// The label is picked by the numeric value of linebreak, so the order of the array must follow the
// enumerators.
std::string described(const IoBlock& block, std::string_view text) {
  static const char* const kBreaks[] = {"file", "LF", "CRLF", "CR", "none", "join"};
  return (block.continues ? "+" : "") + std::string(text) + "|" +
         kBreaks[static_cast<std::size_t>(block.linebreak)];
}

ReadResult readall(Editor& editor, const std::string& path) {
  std::unique_ptr<IoBlock> block;
  EXPECT_EQ(ioalloc(editor, block, path), 0);
  // keeptail asks for the bytes from a Ctrl+Z that ends the file; it is set before the open, ahead
  // of the first read.
  block->keeptail = true;
  ioopenin(*block);
  EXPECT_EQ(block->status, 0) << block->text.str();
  ReadResult result;
  // The line is a view, so described copies it into a string before the next read can reuse the
  // bytes behind it.
  while (auto line = ioreadline(*block)) {
    result.lines.push_back(described(*block, *line));
    EXPECT_EQ(block->hastab, line->find('\t') != std::string_view::npos) << *line;
  }
  result.splitcount = block->splitcount;
  result.lineendfound = block->lineendfound;
  result.lineend = block->lineend;
  result.tail = block->tail;
  result.status = block->status;
  ioclose(*block);
  return result;
}

struct ReaderCase {
  const char* what;
  std::string bytes;
  std::vector<std::string> lines;
  std::optional<LineEnd> lineend;  // the most common one; none: the file has no line end at all
  // The number of join pieces: 1200 characters come as 511, 511 and 178, which is 2 splits.
  int splitcount = 0;
  std::string tail = {};
};

// The longest piece the reader returns; a 512th character starts a new one.
const std::string k511(511, 'x');

std::vector<ReaderCase> readercases() {
  const std::string q511(511, 'q');
  // A lone CR ends a line only where the file holds no LF; one LF, even 20000 bytes on, turns it
  // into text. That long case has 20003 characters before its LF: 39 full pieces make 19929 and 74
  // are left, hence 39 splits. The NUL case passes explicit lengths, as a plain C string would
  // stop at the NUL.
  return {
      {"LF lines", "a\nbb\n\nccc\n", {"a|LF", "bb|LF", "|LF", "ccc|LF"}, LineEnd::LF},
      {"LF, last line without terminator", "a\nb", {"a|LF", "b|none"}, LineEnd::LF},
      {"CR LF lines", "a\r\nb\r\n", {"a|CRLF", "b|CRLF"}, LineEnd::CRLF},
      {"CR lines", "a\rb\r", {"a|CR", "b|CR"}, LineEnd::CR},
      {"CR LF, last line without terminator", "a\r\nb", {"a|CRLF", "b|none"}, LineEnd::CRLF},
      {"with any LF in the file a lone CR is text", "a\r\nb\rc\r\n", {"a|CRLF", "b\rc|CRLF"}, LineEnd::CRLF},
      {"an LF far from the start decides as well", "a\rb" + std::string(20000, 'c') + "\n",
       {"a\rb" + std::string(508, 'c') + "|join"}, LineEnd::LF, 39},
      {"each line keeps its own end; the most common wins", "a\r\nb\nc\nd\r\ne\n",
       {"a|CRLF", "b|LF", "c|LF", "d|CRLF", "e|LF"}, LineEnd::LF},
      {"a CR at the end of a last LF line is text", "a\nb\r", {"a|LF", "b\r|none"}, LineEnd::LF},
      {"Ctrl+Z after a CR LF line ends the file, the rest is kept", "a\r\n\x1aMORE\r\n", {"a|CRLF"},
       LineEnd::CRLF, 0, "\x1aMORE\r\n"},
      {"Ctrl+Z after the last CR line", "a\rb\r\x1a", {"a|CR", "b|CR"}, LineEnd::CR, 0, "\x1a"},
      {"Ctrl+Z after an LF line is a character", "a\n\x1a\nb\n", {"a|LF", "\x1a|LF", "b|LF"}, LineEnd::LF},
      {"empty file", "", {}, std::nullopt},
      {"one line, no line end at all", "abc", {"abc|none"}, std::nullopt},
      {"NUL and bytes from 128 up", std::string("a\0b\x80\xff\n", 6), {std::string("a\0b\x80\xff|LF", 8)},
       LineEnd::LF},
      {"tabs are reported", "\tx\ny\n", {"\tx|LF", "y|LF"}, LineEnd::LF},
      {"511 characters come back whole", k511 + "\n" + "y\n", {k511 + "|LF", "y|LF"}, LineEnd::LF},
      {"511 characters and CR LF come back whole", k511 + "\r\ny\r\n", {k511 + "|CRLF", "y|CRLF"},
       LineEnd::CRLF},
      {"512 characters: 511 and 1", k511 + "z\n", {k511 + "|join", "+z|LF"}, LineEnd::LF, 1},
      {"1200 characters: 511, 511, 178", std::string(1200, 'q') + "\n",
       {q511 + "|join", "+" + q511 + "|join", "+" + std::string(178, 'q') + "|LF"}, LineEnd::LF, 2},
      {"1200 characters without a terminator", std::string(1200, 'q'),
       {q511 + "|join", "+" + q511 + "|join", "+" + std::string(178, 'q') + "|none"}, std::nullopt, 2},
      {"512 characters without a terminator", std::string(512, 'q'), {q511 + "|join", "+q|none"},
       std::nullopt, 1},
      {"a long CR LF line split", "x\r\n" + std::string(600, 'r') + "\r\nnext\r\n",
       {"x|CRLF", std::string(511, 'r') + "|join", "+" + std::string(89, 'r') + "|CRLF", "next|CRLF"},
       LineEnd::CRLF, 1},
      {"a long CR line split", std::string(600, 'r') + "\rnext\r",
       {std::string(511, 'r') + "|join", "+" + std::string(89, 'r') + "|CR", "next|CR"}, LineEnd::CR, 1},
  };
}

// Every case is read with the normal fill and with fills so small that CR and LF, and the
// pieces of long lines, fall on fill boundaries.
TEST(IoBlockReader, LinesLineEndsAndSplitsAtEveryFillSize) {
  ScratchDir dir;
  const std::string path = dir / "in.txt";
  // In the case of 511 characters and CR LF, the CR is byte 512, the last of a 4-byte or 16-byte
  // fill, and the LF opens the next one; the pair must still count as one line end.
  for (const uint32_t fill : {4u, 7u, 16u, 8192u, 262144u}) {
    for (const ReaderCase& row : readercases()) {
      SCOPED_TRACE(std::string(row.what) + ", fill " + std::to_string(fill));
      writebytes(path, row.bytes);
      Editor editor;
      editor.files.readfillsize = fill;
      ReadResult got = readall(editor, path);
      // Only the case of 20003 characters has more than 5 splits. Its row lists one line, so the
      // other 39 pieces are cut off here and covered by splitcount alone.
      if (row.splitcount > 5) got.lines.resize(1);  // the first piece stands for them all
      EXPECT_EQ(got.lines, row.lines);
      EXPECT_EQ(got.splitcount, row.splitcount);
      EXPECT_EQ(got.status, 0);
      EXPECT_EQ(got.tail, row.tail);
      EXPECT_EQ(got.lineendfound, row.lineend.has_value());
      if (row.lineend) {
        EXPECT_EQ(got.lineend, *row.lineend);
      }
    }
  }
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
  // The first read past the last line is the normal end and leaves status 0. Asking once more is
  // an error: it gives 218 and closes the block.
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
  // This is the text of ENXIO, which a non-blocking open for writing gives on a FIFO without a
  // reader; a blocking open would hang the test here.
  ioopenout(*block);
  EXPECT_EQ(block->status, 214);
  EXPECT_EQ(block->text, "Error opening output file " + fifo + ": No such device or address");

  ioalloc(editor, block, dir.path());
  // Linux lets a directory be opened for reading and fails only at the read, yet the refusal must
  // already show after ioopenin.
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
  // The directory is open to all, so the denial comes from the file's mode 0444. Root passes over
  // mode bits, hence the run through asnobody; the outcome travels back as a number, 0 for
  // success.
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
    // The line end takes effect when lines are written, so it can be set after the open.
    block->lineend = lineend;
    iowriteline(*block, "abcdefg");
    iowriteline(*block, "");
    iowriteline(*block, "z");
    ioclose(*block);
    EXPECT_EQ(block->status, 0);
    // The passes share one file, so the open must truncate it: the CR LF result is 14 bytes and
    // the CR result 11, which would otherwise leave 3 old bytes at the end.
    EXPECT_EQ(readbytes(dir / "out.txt"), expected);
  }
  // Appending keeps what is there.
  std::unique_ptr<IoBlock> block;
  // The last pass above left CR lines. This block keeps the lineend it was allocated with, and
  // "more" ends in LF: appending does not adopt the line ends already in the file.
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
  // /dev/full opens normally and fails on write with ENOSPC. "lost" stays in the buffer, so the
  // failure first shows when ioclose flushes it, and it is then posted to the queue as well.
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
  // 22 characters overrun the 4-byte buffer, so the flush fails inside iowriteline. That error is
  // left in the block only; the queue keeps the single message from the first block.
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
  // 8192 and 4096 exceed the limit of 2560 and 2048 fits, so the first size granted is kept.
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
  // The static buffer is taken, so this open fails with 201. It must leave the contents alone, for
  // the first block still has "b" to read.
  ioopenin(*second);
  EXPECT_EQ(second->status, 201);
  EXPECT_EQ(second->text, "No memory to open " + path);

  EXPECT_EQ(ioreadline(*block), std::optional<std::string_view>("b"));
  // Closing gives the static buffer back, which lets second open.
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
  // The rows from 201 up are the block's own codes; EACCES and ENOSPC are errno values, whose
  // system text is followed by the file name. 213, 214 and 215 share one text.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.status);
    EXPECT_EQ(iostatustext(row.status, "f.txt"), row.text);
  }
}

}  // namespace
}  // namespace ostrel
