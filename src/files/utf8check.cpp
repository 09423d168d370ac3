#include "files/utf8check.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace ostrel {

namespace {

constexpr uint64_t kHighBits = 0x8080808080808080ULL;
// The first byte of a word read from memory is its lowest.
static_assert(std::endian::native == std::endian::little);

inline bool continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

std::size_t firstinvalidutf8(std::string_view text) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t size = text.size();
  std::size_t at = 0;
  while (at < size) {
    if (bytes[at] < 0x80) {
      // Past the ASCII run eight bytes a step, straight to its first byte beyond ASCII.
      bool found = false;
      for (; at + 8 <= size; at += 8) {
        uint64_t word = 0;
        std::memcpy(&word, bytes + at, 8);
        const uint64_t high = word & kHighBits;
        if (high != 0) {
          at += static_cast<std::size_t>(std::countr_zero(high)) / 8;
          found = true;
          break;
        }
      }
      if (!found) {
        while (at < size && bytes[at] < 0x80) ++at;
        if (at >= size) break;
      }
    }
    const unsigned char lead = bytes[at];
    const std::size_t left = size - at;
    if (lead >= 0xC2 && lead <= 0xDF) {
      if (left < 2 || !continuation(bytes[at + 1])) return at;
      at += 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      if (left < 3 || !continuation(bytes[at + 1]) || !continuation(bytes[at + 2])) return at;
      // No overlong form (below U+0800) and no surrogate (U+D800 to U+DFFF).
      if ((lead == 0xE0 && bytes[at + 1] < 0xA0) || (lead == 0xED && bytes[at + 1] >= 0xA0)) return at;
      at += 3;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      if (left < 4 || !continuation(bytes[at + 1]) || !continuation(bytes[at + 2]) || !continuation(bytes[at + 3])) {
        return at;
      }
      // No overlong form (below U+10000) and nothing above U+10FFFF.
      if ((lead == 0xF0 && bytes[at + 1] < 0x90) || (lead == 0xF4 && bytes[at + 1] >= 0x90)) return at;
      at += 4;
    } else {
      return at;
    }
  }
  return std::string_view::npos;
}

std::size_t wholecharacters(std::string_view text) {
  const std::size_t size = text.size();
  for (std::size_t back = 1; back <= 3 && back <= size; ++back) {
    const auto byte = static_cast<unsigned char>(text[size - back]);
    if (byte < 0x80) return size;
    if (byte >= 0xC0) {
      const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : 2;
      return length > back ? size - back : size;
    }
  }
  return size;
}

bool Utf8Stream::take(std::string_view part, bool more) {
  // The usual part: a whole line with nothing before it.
  if (pending_.empty() && !more) return firstinvalidutf8(part) == std::string_view::npos;
  std::string_view text = part;
  if (!pending_.empty()) {
    pending_.append(part);
    text = pending_;
  }
  const std::size_t whole = more ? wholecharacters(text) : text.size();
  if (firstinvalidutf8(text.substr(0, whole)) != std::string_view::npos) return false;
  std::string rest(text.substr(whole));
  pending_.swap(rest);
  return true;
}

}  // namespace ostrel
