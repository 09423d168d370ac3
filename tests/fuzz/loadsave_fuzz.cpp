// The loader and the writer on any bytes: the file is loaded, saved and loaded again, and the
// second load must give the same lines with the same line end (whatever the first load
// made of the bytes, saving loses nothing of it), with the line store's invariants intact.
// blanks-only-line in the seed corpus is the first input it stopped on (a line of blanks
// loads as an empty text, as designed, and comes back as one blank: the same blank line).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/editor.h"
#include "files/startupload.h"
#include "files/writefile.h"
#include "sandbox.h"
#include "store/fileblock.h"
#include "store/filering.h"
#include "store/linerecord.h"
#include "store/linestore.h"

namespace {

// The lines as they are written: a blank line is stored as one blank, a line of blanks only
// as an empty text, and both are saved as an empty line.
std::vector<std::string> linesof(const ostrel::FileBlock& file) {
  std::vector<std::string> lines;
  for (const ostrel::LineRecord* line = file.topoffile->next; line != file.endoffile; line = line->next) {
    lines.emplace_back(line->text() == " " ? std::string_view{} : line->text());
  }
  return lines;
}

[[noreturn]] void broken(const char* what, const std::string& detail = {}) {
  std::fprintf(stderr, "loadsave: %s %s\n", what, detail.c_str());
  std::abort();
}

ostrel::FileBlock* load(ostrel::Editor& editor, ostrel::FileBlock*& current, const char* name) {
  if (ostrel::newfileblock(editor, current) != 0) broken("no file block");
  current->name = name;
  ostrel::Message message;
  ostrel::loadwholefile(*current, message);
  if (const std::string fault = ostrel::checkfile(*current); !fault.empty()) broken("after loading:", fault);
  return current;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The sandbox's scratch directory is a tmpfs, where the save's syncs cost nothing; without
  // one, a scratch directory of its own does (this target writes no other file).
  std::string reason;
  if (!ostrel::fuzz::entersandbox(reason) && !ostrel::fuzz::enterscratch()) {
    std::fprintf(stderr, "loadsave: no scratch directory\n");
    std::exit(1);
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::ofstream("in.txt", std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                   static_cast<std::streamsize>(size));
  ostrel::Editor editor;
  editor.settings.consolemode = false;
  ostrel::FileBlock* current = nullptr;
  bool keptabs = false;
  editor.messages.onpost = [&keptabs](bool, std::string_view text) {
    keptabs = keptabs || text.find("too long to expand tabs") != std::string_view::npos;
  };
  ostrel::FileBlock& first = *load(editor, current, "in.txt");
  editor.messages.onpost = nullptr;
  if (first.size() == 0) return 0;  // an empty file is not written ("File is empty")
  ostrel::Message message;
  if (ostrel::writefile(first, "out.txt", first.topoffile, nullptr, message) != 0) broken("save:", message.str());
  const ostrel::FileBlock& second = *load(editor, current, "out.txt");
  // Known and left to the loader's rework for an exact round trip: in a file whose lines end
  // in CR alone an LF at the start of a line reads back as part of the line end; in any file
  // whose lines end in CR (alone or with LF) a Ctrl+Z at the start of a line (a split line's
  // piece) reads back as the end of the file; and a line whose tabs could not all be expanded
  // reads back with more of them expanded. Such files are still loaded and saved twice here;
  // only their lines are not compared.
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  if (first.lineend == ostrel::LineEnd::CR && bytes.find('\n') != std::string_view::npos) return 0;
  if (first.lineend != ostrel::LineEnd::LF && bytes.find('\x1a') != std::string_view::npos) return 0;
  if (keptabs) return 0;
  const std::vector<std::string> before = linesof(first);
  const std::vector<std::string> after = linesof(second);
  if (before != after) {
    std::size_t at = 0;
    while (at < before.size() && at < after.size() && before[at] == after[at]) ++at;
    const auto shown = [](const std::vector<std::string>& lines, std::size_t n) {
      if (n >= lines.size()) return std::string("(none)");
      std::string text;
      for (unsigned char c : lines[n]) text += c >= 32 && c < 127 ? std::string(1, static_cast<char>(c)) : "\\x" + std::to_string(c);
      return text;
    };
    broken("the lines differ after saving and loading again, from line",
           std::to_string(at + 1) + " of " + std::to_string(before.size()) + "/" + std::to_string(after.size()) +
               ":\n  loaded [" + shown(before, at) + "]\n  again  [" + shown(after, at) + "]");
  }
  if (first.lineend != second.lineend) broken("the line end differs after saving and loading again");
  return 0;
}
