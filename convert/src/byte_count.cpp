#include "byte_count.h"

#include <algorithm>
#include <cstdint>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace tessel_convert {

size_t CountByte(std::string_view text, char byte) {
  const char* data = text.data();
  const size_t size = text.size();
  size_t count = 0;
  size_t at = 0;
#if defined(__x86_64__)
  // Sixteen bytes at a time, each match adding one to its lane's byte; a
  // lane holds 255 at most, so the lanes are added up every 255 blocks.
  const __m128i wanted = _mm_set1_epi8(byte);
  while (size - at >= 16) {
    const size_t blocks = std::min<size_t>((size - at) / 16, 255);
    __m128i lanes = _mm_setzero_si128();
    for (size_t b = 0; b < blocks; ++b, at += 16) {
      const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at));
      lanes = _mm_sub_epi8(lanes, _mm_cmpeq_epi8(block, wanted));
    }
    const __m128i sums = _mm_sad_epu8(lanes, _mm_setzero_si128());
    count += static_cast<size_t>(_mm_cvtsi128_si64(sums)) +
             static_cast<size_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(sums, sums)));
  }
#endif
  for (; at < size; ++at) count += data[at] == byte ? 1 : 0;
  return count;
}

}  // namespace tessel_convert
