/*
 * Lays out the blank cell grid and gives each distinct cluster text a lasting number, its index in
 * a list that resizing leaves alone.
 */
#include "core/displayrecord.h"

#include <algorithm>

namespace ostrel {

void DisplayRecord::resize(int rowcount, int columncount) {
  columns = static_cast<int16_t>(std::max(columncount, 1));
  // A request for 0 x 0 still gives one cell: columns 1 and lastrow 0.
  lastrow = static_cast<int16_t>(std::max(rowcount, 1) - 1);
  cells.assign(static_cast<std::size_t>(columns) * static_cast<std::size_t>(lastrow + 1), Cell{' ', 0});
  cursorrow = 0;
  cursorcolumn = 0;
  cursoroverwritten = true;
}

uint32_t DisplayRecord::clusternumber(const std::string& bytes) {
  const auto found = clusternumbers.find(bytes);
  if (found != clusternumbers.end()) return found->second;
  // Taken before the push, the size is the index the new text will have.
  const auto number = static_cast<uint32_t>(clusters.size());
  clusters.push_back(bytes);
  clusternumbers.emplace(bytes, number);
  return number;
}

}  // namespace ostrel
