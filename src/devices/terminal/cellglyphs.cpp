/*
 * Decides what the terminal shows for one cell, in two steps: drawnform swaps a cell that cannot
 * be shown whole for a placeholder or a blank, and glyphsof turns the result into code points. The
 * cells of a row go from left to right, since the wide result of one is the afterwide input of the
 * next. A Cluster cell's character is an index into clusters; one outside the table is drawn as
 * the placeholder.
 */
#include "devices/terminal/cellglyphs.h"

#include "core/textcolumns.h"
#include "devices/cp437.h"

namespace ostrel::terminal {

namespace {

const std::string* clusterof(const Cell& cell, const std::vector<std::string>& clusters) {
  return cell.character < clusters.size() ? &clusters[cell.character] : nullptr;
}

// The columns of the first code point of a cluster (-1 when it is no text).
int clusterwidth(const std::string& bytes) {
  if (bytes.empty()) return -1;
  const Decoded first = decodeutf8(bytes, 0);
  if (!first.valid) return -1;
  const int width = codewidth(first.code);
  return width == 0 ? 1 : width;  // a mark with no character before it stands on a blank
}

}  // namespace

Cell drawnform(const Cell& cell, const Cell* next, bool afterwide, const std::vector<std::string>& clusters, bool& wide) {
  wide = false;
  int width = 1;
  switch (cell.kind) {
    case CellKind::Byte:
    case CellKind::Cut:
      return cell;
    case CellKind::Follow:
      return afterwide ? cell : Cell{' ', cell.attribute, CellKind::Byte};
    case CellKind::Char:
      width = codewidth(cell.character);
      if (width == 0) width = 1;
      break;
    case CellKind::Cluster: {
      const std::string* bytes = clusterof(cell, clusters);
      width = bytes != nullptr ? clusterwidth(*bytes) : -1;
      break;
    }
  }
  // A negative width also covers a cluster that is missing or does not start with valid UTF-8. A
  // wide character without its Follow cell would spill over its neighbour.
  if (width < 0 || (width == 2 && (next == nullptr || next->kind != CellKind::Follow))) {
    return Cell{kPlaceholder, cell.attribute, CellKind::Cut};
  }
  wide = width == 2;
  return cell;
}

std::u32string glyphsof(const Cell& drawn, const std::vector<std::string>& clusters, std::size_t maxmarks) {
  switch (drawn.kind) {
    case CellKind::Byte: return std::u32string(1, glyphof(static_cast<uint8_t>(drawn.character)));
    case CellKind::Cut: return std::u32string(1, kPlaceholder);
    case CellKind::Follow: return {};
    case CellKind::Char:
      // A combining mark alone stands on a blank.
      if (codewidth(drawn.character) == 0) return maxmarks > 0 ? std::u32string{U' ', drawn.character} : U" ";
      return std::u32string(1, drawn.character);
    case CellKind::Cluster: break;
  }
  const std::string* bytes = clusterof(drawn, clusters);
  if (bytes == nullptr) return std::u32string(1, kPlaceholder);
  std::u32string glyphs;
  for (std::size_t at = 0; at < bytes->size();) {
    const Decoded d = decodeutf8(*bytes, at);
    at += static_cast<std::size_t>(d.length);
    if (!d.valid) continue;
    if (glyphs.empty() && codewidth(d.code) == 0) glyphs.push_back(U' ');
    // Tested before each push, so the result holds at most maxmarks + 1 code points; a blank put
    // in front of a lone mark counts as the first.
    if (glyphs.size() > maxmarks) break;
    glyphs.push_back(d.code);
  }
  if (glyphs.empty()) glyphs.push_back(kPlaceholder);
  return glyphs;
}

}  // namespace ostrel::terminal
