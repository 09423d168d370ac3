/*
 * Builds the start-up key tables by rule and exception: the character table and the scan function
 * table begin with each code standing for itself, the other two begin at 0, and short lists of
 * pairs then overwrite single entries.
 */
#include "core/keytables.h"

#include <initializer_list>
#include <utility>

namespace ostrel {

namespace {

using Pairs = std::initializer_list<std::pair<uint8_t, uint8_t>>;

}  // namespace

KeyTables initialkeytables() {
  KeyTables t;
  for (int i = 0; i < 256; ++i) {
    t.chartochar[static_cast<std::size_t>(i)] = static_cast<uint8_t>(i);
    t.scantofunction[static_cast<std::size_t>(i)] = static_cast<uint8_t>(i);
  }
  for (uint8_t c : {3, 8, 9, 10, 13, 27}) t.chartochar[c] = 0;
  // The six characters zeroed above get a function instead. Character 5 also gets one but keeps
  // its own character entry, which counts only if the function is set to 0.
  const Pairs charfunctions = {{3, 252}, {5, 5}, {8, 14}, {9, 9}, {10, 10}, {13, 28}, {27, 1}};
  for (auto [c, f] : charfunctions) t.chartofunction[c] = f;
  // The line-drawing characters on Alt keys, keypad "*" and keypad "/".
  const Pairs scanchars = {{16, 218}, {17, 196}, {18, 191}, {19, 201}, {20, 205}, {21, 187},
                           {30, 179}, {31, 197}, {32, 179}, {33, 186}, {34, 206}, {35, 186},
                           {44, 192}, {45, 196}, {46, 217}, {47, 200}, {48, 205}, {49, 188},
                           {55, 42},  {225, 47}};
  for (auto [s, c] : scanchars) t.scantochar[s] = c;
  // Both ends are included. A code cleared here does nothing unless scantochar or a later pair
  // gives it a meaning: 16 still types 218.
  auto clear = [&t](int from, int to) {
    for (int s = from; s <= to; ++s) t.scantofunction[static_cast<std::size_t>(s)] = 0;
  };
  clear(2, 2);
  clear(4, 13);
  clear(16, 21);
  clear(29, 35);
  clear(44, 49);
  clear(167, 223);
  clear(225, 255);
  // Several codes may share a function, as 118 and 148 do with 250.
  const Pairs scanfunctions = {{38, 248},  {118, 250}, {119, 251}, {127, 252}, {132, 249},
                               {133, 84},  {134, 85},  {135, 94},  {136, 95},  {137, 104},
                               {138, 105}, {148, 250}, {224, 28}};
  for (auto [s, f] : scanfunctions) t.scantofunction[s] = f;
  return t;
}

}  // namespace ostrel
