// The search for a line's end in what was read: one pass over the bytes that
// also notes whether a tab comes before the end, sixteen bytes at a time where
// the processor has vector compares.
#pragma once

#include <cstddef>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace ostrel {

// The first terminator in [from, end), or end when there is none; hastab is
// set when a tab comes before it (it is never cleared here).
inline const char* findlineend(const char* from, const char* end, char terminator, bool& hastab) {
  const char* at = from;
#if defined(__SSE2__)
  const __m128i terminators = _mm_set1_epi8(terminator);
  const __m128i tabs = _mm_set1_epi8('\t');
  while (end - at >= 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    const int hits =
        _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(bytes, terminators), _mm_cmpeq_epi8(bytes, tabs)));
    if (hits != 0) {
      const char* hit = at + __builtin_ctz(static_cast<unsigned>(hits));
      if (*hit == terminator) return hit;
      // A tab: the rest is a plain search for the terminator.
      hastab = true;
      const void* found = std::memchr(hit, terminator, static_cast<std::size_t>(end - hit));
      return found != nullptr ? static_cast<const char*>(found) : end;
    }
    at += 16;
  }
#endif
  for (; at < end; ++at) {
    if (*at == terminator) return at;
    if (*at == '\t') hastab = true;
  }
  return end;
}

}  // namespace ostrel
