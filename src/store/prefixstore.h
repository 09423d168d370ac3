// The prefix-area work store of a file: its queue of pending entries.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace ostrel {

struct LineRecord;

struct PendingEntry {
  LineRecord* line = nullptr;
  int16_t code = 0;
  int32_t count = 0;
  std::string text;
};

inline constexpr int kPendingEntries = 55;

struct PrefixStore {
  std::array<PendingEntry, kPendingEntries> entries;
  int16_t used = 0;
};

}  // namespace ostrel
