/*
 * Keeps pieces of a long line from being cut or glued to the wrong neighbour. An edit asks
 * refusepiececut first. A reorder calls piecelinks before the lines move and partmovedpieces
 * after, which replaces the records of each pair no longer adjacent.
 */
#include "store/pieces.h"

#include <string>
#include <utility>

#include "store/fileblock.h"
#include "store/linestore.h"

namespace ostrel {

bool refusepiececut(const LineRecord* line, Message& message) {
  if (!ispiece(line)) return false;
  message = kPieceCutMessage;
  return true;
}

bool mayholdpieces(const FileBlock& file) { return file.haspieces; }

std::vector<PieceLink> piecelinks(const FileBlock& file, LineRecord* first, const LineRecord* stop) {
  std::vector<PieceLink> links;
  if (!mayholdpieces(file)) return links;
  LineRecord* line = first->previous != nullptr ? first->previous : first;
  for (; line != nullptr && line != stop && line != file.endoffile; line = line->next) {
    LineRecord* next = line->next;
    if (line->linebreakkind() == LineBreak::Joined && next != nullptr && next->continues != 0) {
      links.push_back({line, next});
    }
  }
  return links;
}

int partmovedpieces(FileBlock& file, const std::vector<PieceLink>& links, Message& message) {
  // Every record to part with its new form, worked out before any record is replaced (a
  // replaced record is not to be read again).
  std::vector<std::pair<LineRecord*, LineForm>> parted;
  // Gives each record one entry, however many links name it: a middle piece can lose both
  // neighbours, and a second entry would replace a record already replaced. The reference is good
  // only until the next call, which may grow the vector.
  auto formof = [&](LineRecord* record) -> LineForm& {
    for (auto& [line, form] : parted) {
      if (line == record) return form;
    }
    return parted.emplace_back(record, record->form()).second;
  };
  for (const PieceLink& link : links) {
    if (link.piece->next == link.next) continue;
    formof(link.piece).linebreak = LineBreak::File;
    formof(link.next).continues = false;
  }
  std::string text;
  for (auto& [line, form] : parted) {
    text.assign(line->text());
    LineRecord* record = line;
    if (const int code = replaceline(file, text, record, message, &form); code != 0) return code;
  }
  return 0;
}

}  // namespace ostrel
