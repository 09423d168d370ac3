// The search for a line's end in what was read: one pass over the bytes that
// also counts the tabs before the end and notes any byte beyond ASCII, sixteen bytes at a time where the
// processor has vector compares.
#pragma once

#include <cstddef>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace ostrel {

// The tabs a scan passed: how many, and the last of them; and whether it passed a byte
// above 0x7F (the text may be UTF-8 beyond ASCII).
struct ScannedTabs {
  std::size_t count = 0;
  const char* last = nullptr;
  bool high = false;
};

// The first terminator in [from, end), or end when there is none; the tabs
// before it are added to tabs, and a byte above 0x7F before it is noted.
inline const char* findlineend(const char* from, const char* end, char terminator, ScannedTabs& tabs) {
  const char* at = from;
#if defined(__SSE2__)
  const __m128i terminators = _mm_set1_epi8(terminator);
  const __m128i tabbytes = _mm_set1_epi8('\t');
  // The blocks passed whole are or-ed together and their high bits looked at once, at the
  // end: noting bytes beyond ASCII then costs one instruction a block.
  __m128i passed = _mm_setzero_si128();
  while (end - at >= 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    auto hits = static_cast<unsigned>(
        _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(bytes, terminators), _mm_cmpeq_epi8(bytes, tabbytes))));
    while (hits != 0) {
      const int index = __builtin_ctz(hits);
      const char* hit = at + index;
      if (*hit == terminator) {
        const auto before = static_cast<unsigned>(_mm_movemask_epi8(bytes)) & ((1u << index) - 1);
        tabs.high = tabs.high || before != 0 || _mm_movemask_epi8(passed) != 0;
        return hit;
      }
      ++tabs.count;
      tabs.last = hit;
      hits &= hits - 1;
    }
    passed = _mm_or_si128(passed, bytes);
    at += 16;
  }
  tabs.high = tabs.high || _mm_movemask_epi8(passed) != 0;
#endif
  for (; at < end; ++at) {
    if (*at == terminator) return at;
    if (static_cast<unsigned char>(*at) >= 0x80) tabs.high = true;
    if (*at == '\t') {
      ++tabs.count;
      tabs.last = at;
    }
  }
  return end;
}

}  // namespace ostrel
