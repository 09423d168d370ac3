#include "files/loadfile.h"

#include <memory>

#include "core/editor.h"
#include "core/stringedits.h"
#include "core/textcolumns.h"
#include "devices/messages.h"
#include "files/ioblock.h"
#include "files/utf8check.h"
#include "store/linestore.h"

namespace ostrel {

namespace {

std::string countedreport(int32_t count, std::string_view rest) {
  return std::to_string(count) + " line" + (count > 1 ? "s" : "") + std::string(rest);
}

}  // namespace

namespace {

constexpr std::size_t kTabStop = 8;

// A line whose tabs all lead it, then fewer than eight blanks, then text that ends in no
// blank, written with its leading blanks as tabs again gives its bytes back: most
// tab-indented lines. Its text is that many blanks and the rest of its bytes; gives the
// blanks and where the rest begins, or false when the line is not such a line.
bool indentonly(std::string_view bytes, std::size_t tabs, std::size_t& indent, std::size_t& rest,
                Encoding encoding) {
  rest = bytes.find_first_not_of(' ', tabs);
  if (rest == std::string_view::npos || rest - tabs >= kTabStop || bytes.back() == ' ') return false;
  indent = tabs * kTabStop + (rest - tabs);
  const std::size_t restcolumns = isutf8(encoding) ? static_cast<std::size_t>(textwidth(bytes.substr(rest), encoding))
                                                   : bytes.size() - rest;
  return indent + restcolumns <= static_cast<std::size_t>(kTextMax);
}

// Tabs expanded every 8 columns of UTF-8 text; a tab whose blanks would take the line over
// 511 columns is kept (and counted), as with bytes.
void expandutf8tabsinto(std::string& out, std::string_view text, int32_t& keptcount) {
  out.clear();
  const int total = textwidth(text, Encoding::Utf8);  // a tab counts one column
  int outcolumns = 0;
  int passed = 0;  // columns of text taken so far, each tab one
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t tab = text.find('\t', at);
    const std::size_t stop = tab == std::string_view::npos ? text.size() : tab;
    const std::string_view run = text.substr(at, stop - at);
    const int width = textwidth(run, Encoding::Utf8);
    out.append(run);
    outcolumns += width;
    passed += width;
    if (tab == std::string_view::npos) break;
    ++passed;
    const int blanks = 8 - outcolumns % 8;
    if (outcolumns + blanks + (total - passed) <= kTextMax) {
      out.append(static_cast<std::size_t>(blanks), ' ');
      outcolumns += blanks;
    } else {
      out.push_back('\t');
      ++outcolumns;
      ++keptcount;
    }
    at = tab + 1;
  }
}

}  // namespace

bool tabindented(std::string_view bytes) {
  const std::size_t indent = bytes.find_first_not_of(" \t");
  return bytes.substr(0, indent).find('\t') != std::string_view::npos;
}

int loadfile(FileBlock& file, std::string_view name, int32_t first, int32_t count, Message& message,
             FileForm* form) {
  Editor& editor = file.editor;
  std::unique_ptr<IoBlock> block;
  if (ioalloc(editor, block, name) != 0) {
    message = "No memory for I/O block for " + std::string(name);
    return loadresult::kNoIoBlock;
  }
  IoBlock& io = *block;
  const bool wholefile = form != nullptr;
  if (wholefile) *form = FileForm{};
  io.keeptail = wholefile;
  const bool tryutf8 = wholefile ? editor.devices.utf8locale : isutf8(file.encoding);
  io.utf8 = tryutf8;
  ioopenin(io);
  if (io.status != io::kGood) {
    const int result = io.status == io::kOpenInput ? loadresult::kCannotOpen : io.status;
    message = io.text;
    return result;
  }

  int32_t linesread = 0;
  int32_t linesadded = 0;
  int32_t keptabs = 0;
  std::string expanded;  // one buffer for the lines that hold tabs
  // A whole file is UTF-8 under a UTF-8 locale while every line read is valid UTF-8, each
  // line checked only when its scan saw a byte beyond ASCII. Lines that join a file follow
  // its encoding. Columns count as UTF-8 text (splits, tab stops) while io.utf8 holds; the
  // reader looks at the rest of the file the first time a line's columns depend on it.
  bool valid = tryutf8;
  int32_t badline = 0;
  Utf8Stream check;  // the pieces of a line split as bytes may cut a character between them
  while (io.status == io::kGood && !io.endoffile && linesadded < count) {
    std::string_view bytes;
    if (!ioreadline(io, bytes) || io.status != io::kGood) break;
    if (valid && wholefile && (io.nonascii || check.waiting()) &&
        !check.take(bytes, io.linebreak == LineBreak::Joined)) {
      valid = false;
      badline = linesread + 1;
      io.utf8 = false;
    }
    // The byte-order mark is kept aside: line 1 is what follows it.
    if (linesread == 0 && bytes.starts_with(kByteOrderMark)) {
      bytes.remove_prefix(kByteOrderMark.size());
      if (wholefile) form->bom = true;
    }
    std::string_view text = bytes;
    std::size_t indent = 0;
    LineForm lineform;
    // The text writes back as these bytes unless tabs were expanded or blanks cut.
    lineform.hasraw = !bytes.empty() && bytes.back() == ' ';
    if (io.hastab) {
      if (io.utf8 && io.nonascii) iocheckutf8(io);
      const Encoding columns = io.utf8 && io.nonascii ? Encoding::Utf8 : Encoding::Bytes;
      std::size_t rest = 0;
      if (io.leadingtabs > 0 && indentonly(bytes, io.leadingtabs, indent, rest, columns)) {
        // Put together in the record itself: no copy of the line on the way.
        text = bytes.substr(rest);
        lineform.tabindent = true;
      } else {
        indent = 0;
        if (isutf8(columns)) {
          expandutf8tabsinto(expanded, bytes, keptabs);
        } else {
          expandtabsinto(expanded, bytes, keptabs);
        }
        text = expanded;
        lineform.tabindent = tabindented(bytes);
        lineform.hasraw = true;
      }
    }
    ++linesread;
    if (linesread < first) continue;
    // A whole file keeps each line's end; lines that join another file end as it does. The
    // pieces of a long line stay joined either way.
    const LineBreak linebreak = io.linebreak;
    lineform.linebreak = wholefile || linebreak == LineBreak::Joined ? linebreak : LineBreak::File;
    lineform.continues = io.continues;
    if (lineform.hasraw) lineform.raw = bytes;
    LineRecord* added = addline(file, file.currentline, text, lineform, indent);
    if (added == nullptr) {
      io.status = io::kNoFit;
      io.text = "File will not fit in memory: " + std::string(name);
      break;
    }
    file.currentline = added;
    ++linesadded;
  }

  const int result = io.endoffile && io.status == io::kGood ? loadresult::kEndOfFile : io.status;
  if (io.status != io::kGood) message = io.text;
  if (io.splitcount > 0) {
    posterror(editor, countedreport(io.splitcount,
                                    " in input file longer than 255, lines split (joined again when written)"));
  }
  if (keptabs > 0) posterror(editor, countedreport(keptabs, " in input file too long to expand tabs"));
  if (wholefile) {
    if (io.lineendfound) form->lineend = io.lineend;
    form->tail = std::move(io.tail);
    // Read with the columns of bytes although every line was valid: what followed the last
    // line was not (or the file could not be looked at ahead).
    if (valid && !io.utf8) valid = false;
    form->encoding = valid ? Encoding::Utf8 : Encoding::Bytes;
    form->utf8invalid = tryutf8 && !valid;
    form->badline = badline;
  }
  ioclose(io);
  return result;
}

}  // namespace ostrel
