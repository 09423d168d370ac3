#include "edit/radixsort.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <utility>

#include "store/linerecord.h"

namespace ostrel {

namespace {

constexpr int kBuckets = 256;
// Histograms taken together in one walk over the lines (1 KiB each).
constexpr std::size_t kBatch = 32;
// How far ahead the key character of a line is asked for: the records lie
// anywhere in memory, and a pass that waits for each one in turn is bound by
// the memory's latency instead of its bandwidth.
constexpr std::size_t kAhead = 16;

using Counts = std::array<uint32_t, kBuckets>;

// The bucket of each character: a to z folded with CASE IGNORE, and for a
// descending sort the buckets taken from 255 down to 0.
std::array<uint8_t, kBuckets> bucketmap(const SortKey& key) {
  std::array<uint8_t, kBuckets> map{};
  for (int c = 0; c < kBuckets; ++c) {
    int value = c;
    if (key.ignorecase && c >= 'a' && c <= 'z') value = c - 'a' + 'A';
    if (key.descending) value = kBuckets - 1 - value;
    map[static_cast<std::size_t>(c)] = static_cast<uint8_t>(value);
  }
  return map;
}

inline uint8_t character(const LineRecord* line, uint32_t column) {
  return column < line->length ? static_cast<uint8_t>(line->data()[column]) : uint8_t{' '};
}

inline void askahead(std::span<LineRecord* const> lines, std::size_t i, uint32_t column) {
  if (i + kAhead < lines.size()) {
    const LineRecord* line = lines[i + kAhead];
    __builtin_prefetch(line);                  // the length
    __builtin_prefetch(line->data() + column); // the character, when it lies further on
  }
}

// One stable pass: deals the lines from source into target by the bucket of
// their character in the column. False (and nothing dealt) when every line
// falls into one bucket, so the pass would keep the order as it is.
bool deal(std::span<LineRecord* const> source, std::span<LineRecord*> target, uint32_t column,
          const Counts& counts, const std::array<uint8_t, kBuckets>& map) {
  for (uint32_t count : counts) {
    if (count == source.size()) return false;
  }
  std::array<uint32_t, kBuckets> next{};
  uint32_t start = 0;
  for (int bucket = 0; bucket < kBuckets; ++bucket) {
    next[static_cast<std::size_t>(bucket)] = start;
    start += counts[static_cast<std::size_t>(bucket)];
  }
  for (std::size_t i = 0; i < source.size(); ++i) {
    askahead(source, i, column);
    LineRecord* line = source[i];
    target[next[map[character(line, column)]]++] = line;
  }
  return true;
}

}  // namespace

std::vector<int16_t> sortpasses(const SortKey& key) {
  std::vector<int16_t> passes;
  for (auto range = key.ranges.rbegin(); range != key.ranges.rend(); ++range) {
    for (int column = range->second; column >= range->first; --column) {
      passes.push_back(static_cast<int16_t>(column));
    }
  }
  std::vector<int16_t> kept;
  for (std::size_t i = 0; i < passes.size(); ++i) {
    if (std::find(passes.begin() + static_cast<std::ptrdiff_t>(i) + 1, passes.end(), passes[i]) == passes.end()) {
      kept.push_back(passes[i]);
    }
  }
  return kept;
}

std::span<LineRecord*> radixsort(std::span<LineRecord*> lines, std::span<LineRecord*> scratch,
                                 const SortKey& key) {
  const std::vector<int16_t> passes = sortpasses(key);
  const std::array<uint8_t, kBuckets> map = bucketmap(key);
  std::span<LineRecord*> source = lines;
  std::span<LineRecord*> target = scratch.first(lines.size());
  std::vector<Counts> counts;

  for (std::size_t first = 0; first < passes.size(); first += kBatch) {
    const std::size_t batch = std::min(kBatch, passes.size() - first);
    // The characters of a column are the same whatever the order of the
    // lines: the histograms of a batch of columns come from one walk.
    counts.assign(batch, Counts{});
    for (std::size_t i = 0; i < source.size(); ++i) {
      askahead(source, i, static_cast<uint32_t>(passes[first]));
      const LineRecord* line = source[i];
      for (std::size_t k = 0; k < batch; ++k) {
        ++counts[k][map[character(line, static_cast<uint32_t>(passes[first + k]))]];
      }
    }
    for (std::size_t k = 0; k < batch; ++k) {
      if (deal(source, target, static_cast<uint32_t>(passes[first + k]), counts[k], map)) {
        std::swap(source, target);
      }
    }
  }
  return source;
}

}  // namespace ostrel
