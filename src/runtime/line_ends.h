// Finding line ends in a run of text bytes, shared by the text-file reads
// and the line copy.
#pragma once
#include <cstddef>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zent::runtime {

// The first CR or LF in [at, end), or nullptr: sixteen bytes a step where
// the processor has SSE2, which every x86-64 has.
inline const char* FirstCrOrLf(const char* at, const char* end) {
#if defined(__SSE2__)
  const __m128i cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n');
  for (; end - at >= 16; at += 16) {
    __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    int found = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(bytes, cr), _mm_cmpeq_epi8(bytes, lf)));
    if (found != 0) return at + __builtin_ctz(static_cast<unsigned>(found));
  }
#endif
  for (; at < end; ++at)
    if (*at == '\r' || *at == '\n') return at;
  return nullptr;
}

}  // namespace zent::runtime
