/*
 * Builds a blank-filled key for each line, sorts line indexes by those keys, then rewrites the
 * caller's span of pointers in that order; the line records themselves are not touched. All keys
 * are built before the first comparison, so comparing neither measures columns nor copies text.
 */
#include "edit/columnsort.h"

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <string>
#include <string_view>
#include <vector>

#include "core/textcolumns.h"
#include "store/linerecord.h"

namespace ostrel {

namespace {

// The keys of all lines in one buffer: line i's range r is the bytes from
// ends[i * ranges + r - 1] (or its line's start) to ends[i * ranges + r].
struct Keys {
  std::string bytes;
  std::vector<std::size_t> ends;
  std::size_t ranges = 0;

  std::string_view range(std::size_t line, std::size_t r) const {
    const std::size_t at = line * ranges + r;
    const std::size_t begin = at == 0 ? 0 : ends[at - 1];
    return std::string_view(bytes).substr(begin, ends[at] - begin);
  }
};

void appendkey(Keys& keys, std::string_view text, const SortKey& key) {
  for (const auto& [first, last] : key.ranges) {
    const ByteRange inside = innerrange(text, first, last + 1, Encoding::Utf8);
    const std::size_t start = keys.bytes.size();
    keys.bytes.append(text.substr(inside.begin, inside.size()));
    const int width = textwidth(std::string_view(keys.bytes).substr(start), Encoding::Utf8);
    // A wide character across either edge is left out and its columns become blanks at the end:
    // columns 4 to 7 holding three columns of whole characters get one blank.
    keys.bytes.append(static_cast<std::size_t>(std::max(last - first + 1 - width, 0)), ' ');
    if (key.ignorecase) {
      // Only ASCII letters fold; bytes of multibyte characters lie above 'z' and stay as they are.
      for (std::size_t i = start; i < keys.bytes.size(); ++i) {
        char& c = keys.bytes[i];
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
      }
    }
    keys.ends.push_back(keys.bytes.size());
  }
}

// Compares as the byte sort does: unsigned bytes.
int comparebytes(std::string_view a, std::string_view b) {
  const std::size_t common = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < common; ++i) {
    const auto x = static_cast<unsigned char>(a[i]);
    const auto y = static_cast<unsigned char>(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  // Keys of equal width can differ in byte length; a key that is a prefix of the other comes
  // first.
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

}  // namespace

bool bytekeys(std::span<LineRecord* const> lines) {
  return std::all_of(lines.begin(), lines.end(), [](const LineRecord* line) { return isascii(line->text()); });
}

void columnsort(std::span<LineRecord*> lines, const SortKey& key) {
  Keys keys;
  keys.ranges = key.ranges.size();
  keys.ends.reserve(lines.size() * keys.ranges);
  for (const LineRecord* line : lines) appendkey(keys, line->text(), key);

  std::vector<std::size_t> order(lines.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    for (std::size_t r = 0; r < keys.ranges; ++r) {
      const int c = comparebytes(keys.range(a, r), keys.range(b, r));
      // Descending flips the test instead of reversing the result, so lines with equal keys keep
      // their order.
      if (c != 0) return key.descending ? c > 0 : c < 0;
    }
    return false;
  });
  // A separate vector is needed because writing into lines directly would overwrite pointers still
  // to be read.
  std::vector<LineRecord*> sorted;
  sorted.reserve(lines.size());
  for (const std::size_t i : order) sorted.push_back(lines[i]);
  std::copy(sorted.begin(), sorted.end(), lines.begin());
}

}  // namespace ostrel
