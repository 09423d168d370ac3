/*
 * Adds lines to an existing file by building a whole replacement: the old bytes are streamed
 * through an IoBlock into the save's output, the new lines follow, and finishsave completes it.
 * The IoBlock's status carries a failure from step to step, and the later steps run only while it
 * is good. A save that was begun but not finished is given up through abandonsave.
 */
#include "files/appendfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>

#include "core/editor.h"
#include "core/trymake.h"
#include "files/ioblock.h"
#include "files/safesave.h"
#include "files/writefile.h"
#include "store/fileblock.h"
#include "store/linerecord.h"

namespace ostrel {

namespace {

constexpr std::size_t kCopyBlock = 65536;

// Copies the old bytes into the new file; false (the block's status set) on a failure.
// `lineopen` tells whether the last byte copied ends no line.
bool copyold(IoBlock& io, int source, bool& lineopen) {
  const std::unique_ptr<char[]> buffer = trymakearray<char>(kCopyBlock);
  if (!buffer) {
    failwrite(io, ENOMEM);
    return false;
  }
  lineopen = false;
  for (;;) {
    const ssize_t got = ::read(source, buffer.get(), kCopyBlock);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      // Kept at once, because building the text below may change errno.
      const int error = errno;
      io.status = io::kWriteError;
      io.syserror = error;
      io.text = "Error reading file " + io.name + ": " + std::strerror(error);
      return false;
    }
    if (got == 0) return io.status == io::kGood;
    const char last = buffer[static_cast<std::size_t>(got) - 1];
    // Judged afresh for each block, so the last one decides: "a\nb" leaves it true, "a\n" false,
    // and an empty file keeps the false set above.
    lineopen = last != '\n' && last != '\r';
    iowriteline(io, std::string_view(buffer.get(), static_cast<std::size_t>(got)), {});
    if (io.status != io::kGood) return false;
  }
}

}  // namespace

AppendOutcome appendbyreplacing(FileBlock& file, const std::string& name, const LineRecord* first,
                                const LineRecord* stop, Message& message) {
  struct stat info {};
  // A rename would leave other hard links on the old text, hence the link count of 1.
  if (::stat(name.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_nlink != 1 ||
      info.st_size > kReplacedLimit) {
    return AppendOutcome::NotSuited;
  }
  std::unique_ptr<IoBlock> block;
  if (ioalloc(file.editor, block, name) != 0) return AppendOutcome::NotSuited;
  IoBlock& io = *block;
  io.lineend = file.lineend;
  SavePlan plan;
  beginsave(io, WriteOptions{}, plan);
  if (io.status != io::kGood) {
    message = io.text;
    return AppendOutcome::Failed;
  }
  if (inplace(plan)) {
    // No new file can stand in for it (its owner, its attributes): appended in place.
    abandonsave(io, plan);
    return AppendOutcome::NotSuited;
  }
  // O_NONBLOCK keeps the open from waiting if a FIFO has taken the name since the stat.
  const int source = ::open(plan.target.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  bool lineopen = false;
  bool copied = false;
  if (source < 0) {
    const int error = errno;
    failopenoutput(io, error);
  } else {
    copied = copyold(io, source, lineopen);
    ::close(source);
  }
  if (copied) {
    // Ends the open line first: old "a" and new "b" would otherwise join as "ab".
    if (lineopen) iowriteline(io, {});
    for (const LineRecord* line = first; line != stop && line != file.endoffile && io.status == io::kGood;
         line = line->next) {
      const std::string_view text = line->text();
      // A line of exactly one blank is written as an empty line; two blanks stay.
      iowriteline(io, text == " " ? std::string_view{} : text);
    }
    if (io.status == io::kGood) finishsave(io, plan, 0);
  }
  if (io.status != io::kGood) {
    message = io.text;
    abandonsave(io, plan);
    return AppendOutcome::Failed;
  }
  return AppendOutcome::Appended;
}

}  // namespace ostrel
