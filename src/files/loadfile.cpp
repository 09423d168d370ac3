#include "files/loadfile.h"

#include <memory>

#include "core/stringedits.h"
#include "files/ioblock.h"
#include "devices/messages.h"
#include "core/editor.h"
#include "store/linestore.h"

namespace ostrel {

namespace {

constexpr std::size_t kLineMax = 511;

std::string countedreport(int32_t count, std::string_view rest) {
  return std::to_string(count) + " line" + (count > 1 ? "s" : "") + std::string(rest);
}

}  // namespace

int loadfile(FileBlock& file, std::string_view name, int32_t first, int32_t count, Message& message,
             LineEnd* found) {
  Editor& editor = file.editor;
  std::unique_ptr<IoBlock> block;
  if (ioalloc(editor, block, name) != 0) {
    message = "No memory for I/O block for " + std::string(name);
    return loadresult::kNoIoBlock;
  }
  IoBlock& io = *block;
  if (found != nullptr) *found = LineEnd::LF;
  ioopenin(io);
  if (io.status != io::kGood) {
    const int result = io.status == io::kOpenInput ? loadresult::kCannotOpen : io.status;
    message = io.text;
    return result;
  }

  int32_t linesread = 0;
  int32_t linesadded = 0;
  int32_t keptabs = 0;
  std::string text;
  text.reserve(kLineMax + 1);
  while (io.status == io::kGood && !io.endoffile && linesadded < count) {
    const std::optional<std::string_view> line = ioreadline(io);
    if (!line || io.status != io::kGood) break;
    text.assign(*line);
    expandtabs(text, keptabs);
    ++linesread;
    if (linesread < first) continue;
    LineRecord* added = addline(file, file.currentline, text);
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
    posterror(editor, countedreport(io.splitcount, " in input file longer than 255, lines split"));
  }
  if (keptabs > 0) posterror(editor, countedreport(keptabs, " in input file too long to expand tabs"));
  if (found != nullptr && io.lineendfound) *found = io.lineend;
  ioclose(io);
  return result;
}

}  // namespace ostrel
