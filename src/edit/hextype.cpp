#include "edit/hextype.h"

#include <algorithm>

#include "targets/targets.h"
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

std::vector<std::string> hexrows(std::string_view text, Encoding encoding) {
  std::vector<std::string> rows;
  // A line without characters still shows its (empty) pair of rows.
  std::size_t at = 0;
  do {
    std::size_t length = std::min(kPieceLength, text.size() - at);
    if (encoding == Encoding::Utf8 && at + length < text.size()) {
      // Back to the start of the character the piece would cut; a piece
      // that holds only part of one character takes it whole.
      const std::size_t cut = columnoffset(text.substr(at), columnof(text.substr(at), length, encoding), encoding);
      length = cut > 0 ? cut : charat(text, at, encoding).length;
    }
    const std::string_view piece = text.substr(at, length);
    rows.push_back(hextext(piece));
    std::string characters;
    for (std::size_t i = 0; i < piece.size();) {
      const TextChar c = charat(piece, i, encoding);
      characters.push_back(' ');
      characters.append(piece.substr(c.start, c.length));
      characters.append(2 * (c.length - 1) - static_cast<std::size_t>(c.width - 1), ' ');
      i = c.end();
    }
    rows.push_back(std::move(characters));
    at += length;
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
    for (const std::string& row : hexrows(first->text(), file.encoding)) postinfo(editor, row);
    return rc::kOk;
  }
  listbegin(editor);
  for (LineRecord* line = first; line != stop && line != file.endoffile; line = line->next) {
    for (const std::string& row : hexrows(line->text(), file.encoding)) listline(editor, row);
  }
  listend(editor);
  return rc::kOk;
}

}  // namespace ostrel
