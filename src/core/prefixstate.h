// Program-wide state of the prefix commands, held by the Editor: the ten
// rows of the prefix command table that SET PREFIX SYNONYM fills. They come
// before the built-in rows and are searched first, so a synonym wins over a
// built-in name; they last until the program ends and apply to every file.
#pragma once

#include <array>
#include <cstdint>

namespace ostrel {

// One row of the prefix command table: a name of up to 9 characters (ended
// by a zero byte) and the command's code.
struct PrefixEntry {
  std::array<char, 10> name{};
  int16_t code = 0;
};

inline constexpr int kPrefixSynonymRows = 10;
inline constexpr int16_t kFreeSynonymCode = 99;  // a free synonym row, named "ZZZZ"

struct PrefixState {
  PrefixState() {
    for (PrefixEntry& row : synonyms) {
      row.name = {'Z', 'Z', 'Z', 'Z'};
      row.code = kFreeSynonymCode;
    }
  }
  std::array<PrefixEntry, kPrefixSynonymRows> synonyms;
};

}  // namespace ostrel
