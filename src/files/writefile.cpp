#include "files/writefile.h"

#include <algorithm>
#include <memory>

#include "files/ioblock.h"
#include "files/keptbytes.h"
#include "files/loadfile.h"
#include "files/safesave.h"
#include "core/editor.h"
#include "store/fileblock.h"
#include "store/linerecord.h"

namespace ostrel {

namespace {

// Everything after the lines: what followed an end-of-file Ctrl+Z, for a write of the
// whole file.
std::string_view tailof(const FileBlock& file, const LineRecord* first, const LineRecord* stop) {
  return first == file.topoffile->next && stop == file.endoffile ? std::string_view(file.tail) : std::string_view{};
}

// The byte-order mark the file was read with (or was given), for a write from line 1 on.
std::string_view bomof(const FileBlock& file, const LineRecord* first) {
  return file.bom && first == file.topoffile->next ? kByteOrderMark : std::string_view{};
}

off_t renderedsize(const FileBlock& file, const LineRecord* first, const LineRecord* stop) {
  LineScratch scratch;
  off_t bytes = 0;
  for (const LineRecord* line = first; line != stop; line = line->next) {
    const LineBytes written = linebytes(file, line, stop, scratch);
    bytes += static_cast<off_t>(written.text.size() + written.lineend.size());
  }
  return bytes + static_cast<off_t>(bomof(file, first).size() + tailof(file, first, stop).size());
}

// Leading blanks as tabs at every eighth column, for a changed line that was indented with
// tabs.
std::string_view retabbed(std::string_view text, std::string& scratch) {
  const std::size_t indent = std::min(text.find_first_not_of(' '), text.size());
  if (indent < 8) return text;
  scratch.assign(indent / 8, '\t');
  scratch.append(indent % 8, ' ');
  scratch.append(text.substr(indent));
  return scratch;
}

// Every line is written as shown (IMAGE OFF or REWRITE ON).
bool rewritesall(const FileBlock& file) { return !file.image || file.rewrite; }

}  // namespace

LineBytes linebytes(const FileBlock& file, const LineRecord* line, const LineRecord* stop, LineScratch& scratch) {
  const std::string_view filelineend = lineendbytes(file.lineend);
  std::string_view text = line->text();
  if (rewritesall(file)) {
    // Every line as shown: IMAGE OFF turns blanks into tabs, a blank line is empty, and each
    // line ends with the file's line end.
    if (!file.image) {
      scratch.bytes.assign(text);
      blankstotabs(scratch.bytes);
      text = scratch.bytes;
    }
    return {text == " " ? std::string_view{} : text, filelineend};
  }
  if (line->hasraw) {
    text = line->changed ? keptbytes(line->raw(), text, file.encoding, scratch.kept) : line->raw();
  } else if (text == " ") {
    text = {};
  } else if (line->tabindent) {
    text = retabbed(text, scratch.bytes);
  }
  const LineRecord* following = line->next;
  switch (line->linebreakkind()) {
    case LineBreak::LF: return {text, "\n"};
    case LineBreak::CRLF: return {text, "\r\n"};
    case LineBreak::CR: return {text, "\r"};
    case LineBreak::Missing:
      // Still the last line: still without a line end.
      return {text, following == file.endoffile ? std::string_view{} : filelineend};
    case LineBreak::Joined:
      // The next piece follows at once while it comes next and is written too.
      return {text, following != stop && following != file.endoffile && following->continues != 0
                        ? std::string_view{}
                        : filelineend};
    case LineBreak::File: break;
  }
  return {text, filelineend};
}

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

  LineScratch scratch;
  off_t written = 0;
  if (const std::string_view bom = bomof(file, first); !bom.empty()) {
    iowriteline(io, bom, {});
    written += static_cast<off_t>(bom.size());
  }
  for (const LineRecord* line = first; line != stop && line != file.endoffile && io.status == io::kGood;
       line = line->next) {
    const LineBytes bytes = linebytes(file, line, stop, scratch);
    iowriteline(io, bytes.text, bytes.lineend);
    written += static_cast<off_t>(bytes.text.size() + bytes.lineend.size());
  }
  if (const std::string_view tail = tailof(file, first, stop); !tail.empty() && io.status == io::kGood) {
    iowriteline(io, tail, {});
    written += static_cast<off_t>(tail.size());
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
