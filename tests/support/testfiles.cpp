/*
 * Makes files in memory through the store's own newfileblock and addline, and reads them back by
 * following the record links.
 */
#include "testfiles.h"

#include <stdexcept>

#include "store/filering.h"
#include "store/linestore.h"

namespace ostrel::testing {

FileBlock& addfile(Editor& editor, FileBlock*& current, const std::vector<std::string>& lines,
                   const std::string& name) {
  if (newfileblock(editor, current) != 0) throw std::runtime_error("newfileblock failed");
  FileBlock& file = *current;
  file.name = name;
  LineRecord* last = file.topoffile;
  // Each text is a copy because addline may change the string it is given. Adding after the record
  // just returned keeps the lines in order.
  for (std::string text : lines) last = addline(file, last, text);
  file.currentline = file.topoffile;
  return file;
}

FileBlock& addutf8file(Editor& editor, FileBlock*& current, const std::vector<std::string>& lines,
                       const std::string& name) {
  // This stays set on the editor, whereas the encoding below belongs to this file alone.
  editor.devices.utf8locale = true;
  FileBlock& file = addfile(editor, current, lines, name);
  file.encoding = Encoding::Utf8;
  return file;
}

std::vector<std::string> linesof(const FileBlock& file) {
  std::vector<std::string> result;
  for (const LineRecord* r = file.topoffile->next; r != file.endoffile; r = r->next) {
    result.emplace_back(r->text());
  }
  return result;
}

LineRecord* lineat(const FileBlock& file, int n) {
  // Counted by walking, apart from the file's own numbering.
  int at = 0;
  // With three lines, 4 gives End-of-File and 5 gives nullptr.
  for (LineRecord* r = file.topoffile; r != nullptr; r = r->next, ++at) {
    if (at == n) return r;
  }
  return nullptr;
}

}  // namespace ostrel::testing
