#include "files/writefile.h"

#include <memory>

#include "files/ioblock.h"
#include "files/safesave.h"
#include "core/editor.h"
#include "store/fileblock.h"
#include "store/linerecord.h"

namespace ostrel {

namespace {

// The bytes a line is written as: IMAGE OFF turns blanks into tabs, a blank line is empty.
std::string_view rendered(const FileBlock& file, const LineRecord* line, std::string& scratch) {
  std::string_view text = line->text();
  if (!file.image) {
    scratch.assign(text);
    blankstotabs(scratch);
    text = scratch;
  }
  if (text == " ") text = {};
  return text;
}

off_t renderedsize(const FileBlock& file, const LineRecord* first, const LineRecord* stop) {
  const off_t lineend = static_cast<off_t>(lineendbytes(file.lineend).size());
  std::string scratch;
  off_t bytes = 0;
  for (const LineRecord* line = first; line != stop; line = line->next) {
    bytes += static_cast<off_t>(rendered(file, line, scratch).size()) + lineend;
  }
  return bytes;
}

}  // namespace

void blankstotabs(std::string& text) {
  std::size_t position = 0;
  std::size_t removed = 0;
  for (;;) {
    const std::size_t length = text.size();
    if (length == 0 || position >= length - 1) return;
    while (position < length && text[position] != ' ') ++position;
    if (position >= length - 1) continue;
    const std::size_t start = position;
    const std::size_t startcolumn = start + removed;
    while (position < length && text[position] == ' ') ++position;
    if (position >= length) position = length - 1;
    const std::size_t endcolumn = position + removed;
    const std::size_t tabcolumn = (endcolumn + 1) / 8 * 8;  // one past the last column before the stop
    if (tabcolumn == 0 || endcolumn <= tabcolumn - 1) continue;
    if (tabcolumn < startcolumn + 2) continue;  // fewer than two blanks reach the stop
    const std::size_t blanks = tabcolumn - startcolumn;
    const std::size_t tabs = (blanks + 7) / 8;
    text.replace(start, blanks, tabs, '\t');
    removed += blanks - tabs;
    position = start + tabs;
  }
}

int writefile(FileBlock& file, std::string_view name, LineRecord* first, LineRecord* stop, Message& message,
              const WriteOptions& options) {
  if (file.readonly) {
    message = "File is read-only";
    return writeresult::kReadOnly;
  }
  if (file.topoffile->next == file.endoffile) {
    message = "File is empty";
    return writeresult::kEmpty;
  }
  std::unique_ptr<IoBlock> block;
  if (ioalloc(file.editor, block, name) != 0) {
    message = "Memory is full";
    return writeresult::kNoMemory;
  }
  IoBlock& io = *block;
  io.lineend = file.lineend;
  io.trace = options.trace;
  if (first == nullptr || first == file.topoffile) first = file.topoffile->next;
  if (stop == nullptr) stop = file.endoffile;

  const FileSizeSignalGuard sizeguard;
  SavePlan plan;
  beginsave(io, options, plan);
  if (io.status != io::kGood) {
    message = io.text;
    return io.status;
  }
  if (inplace(plan) && plan.existed) reservesave(io, plan, renderedsize(file, first, stop));

  std::string scratch;
  off_t written = 0;
  const off_t lineend = static_cast<off_t>(lineendbytes(io.lineend).size());
  for (const LineRecord* line = first; line != stop && line != file.endoffile && io.status == io::kGood;
       line = line->next) {
    const std::string_view text = rendered(file, line, scratch);
    iowriteline(io, text);
    written += static_cast<off_t>(text.size()) + lineend;
  }
  if (io.status == io::kGood) finishsave(io, plan, written);
  if (io.status != io::kGood) {
    const int result = io.status;
    message = io.text;
    abandonsave(io, plan);
    return result;
  }
  return 0;
}

}  // namespace ostrel
