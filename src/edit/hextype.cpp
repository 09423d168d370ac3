#include "edit/hextype.h"

#include "command/targets/targets.h"
#include "core/editor.h"
#include "core/hexstrings.h"
#include "core/returncodes.h"
#include "devices/messages.h"
#include "screen/listdisplay.h"
#include "store/fileblock.h"
#include "store/linerecord.h"

namespace ostrel {

namespace {

constexpr std::size_t kPieceLength = 39;

}  // namespace

std::vector<std::string> hexrows(std::string_view text) {
  std::vector<std::string> rows;
  // A line without characters still shows its (empty) pair of rows.
  std::size_t at = 0;
  do {
    const std::string_view piece = text.substr(at, kPieceLength);
    rows.push_back(hextext(piece));
    std::string characters;
    for (char c : piece) {
      characters.push_back(' ');
      characters.push_back(c);
    }
    rows.push_back(std::move(characters));
    at += kPieceLength;
  } while (at < text.size());
  return rows;
}

int hextypecommand(Editor& editor, std::string_view text, int& position, FileBlock*& current, Message& message) {
  FileBlock& file = *current;
  // On Top-of-File the range starts at the first line, and the target counts from there.
  LineRecord* first = file.currentline == file.topoffile ? file.topoffile->next : file.currentline;
  LineRecord* stop = nullptr;
  if (const int code = gettarget(text, position, file, first, stop, false, message); code != rc::kOk) {
    return code;
  }
  if (first->next == stop) {
    for (const std::string& row : hexrows(first->text())) postinfo(editor, row);
    return rc::kOk;
  }
  listbegin(editor);
  for (LineRecord* line = first; line != stop && line != file.endoffile; line = line->next) {
    for (const std::string& row : hexrows(line->text())) listline(editor, row);
  }
  listend(editor);
  return rc::kOk;
}

}  // namespace ostrel
