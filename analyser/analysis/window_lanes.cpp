#include "analyser/analysis/window_lanes.h"

// The window step in lanes exists only in a build with them (vector_lanes.h).
#ifdef KOR_LANES

#include <immintrin.h>

// Compiled for AVX2 (without FMA), reached only when the processor has it.
#pragma GCC push_options
#pragma GCC target("avx2")

namespace {

// Eight samples from p as 32-bit integers.
__m256i widen8(const std::uint8_t* p, bool sixteenBit) {
  if (sixteenBit) {
    return _mm256_cvtepi16_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)));
  }
  // Loads just 8 bytes, so the last group does not read past the block. Bytes stay 0 to 255; their
  // offset of 128 is also in the mean and goes away when that is subtracted.
  return _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)));
}

}  // namespace

long long sampleSumInLanes(const std::uint8_t* samples, unsigned n, bool sixteenBit) {
  // Each 32-bit lane adds at most n / 8 samples of 16 bits: no overflow.
  const unsigned bytes = sixteenBit ? 2 : 1;
  // For 16384 samples a lane adds 2048 values, at most 2048 * 32768 = 67108864 in size, far below
  // the 32-bit limit.
  __m256i sum = _mm256_setzero_si256();
  for (unsigned i = 0; i < n; i += 8)
    sum = _mm256_add_epi32(sum, widen8(samples + i * bytes, sixteenBit));
  alignas(32) int lanes[8];
  _mm256_store_si256(reinterpret_cast<__m256i*>(lanes), sum);
  long long total = 0;
  for (int lane : lanes) total += lane;
  return total;
}

void scaleInLanes(const std::uint8_t* samples, unsigned n, bool sixteenBit, double mean,
                  const double* weight, double reciprocal, float* re, float* im) {
  const unsigned bytes = sixteenBit ? 2 : 1;
  const __m256d m = _mm256_set1_pd(mean);
  const __m256d r = _mm256_set1_pd(reciprocal);
  for (unsigned i = 0; i < n; i += 8) {
    const __m256i s = widen8(samples + i * bytes, sixteenBit);
    const __m256d low = _mm256_cvtepi32_pd(_mm256_castsi256_si128(s));
    const __m256d high = _mm256_cvtepi32_pd(_mm256_extracti128_si256(s, 1));
    const __m256d a =
        _mm256_mul_pd(_mm256_mul_pd(_mm256_sub_pd(low, m), _mm256_loadu_pd(weight + i)), r);
    const __m256d b =
        _mm256_mul_pd(_mm256_mul_pd(_mm256_sub_pd(high, m), _mm256_loadu_pd(weight + i + 4)), r);
    _mm256_storeu_ps(re + i, _mm256_set_m128(_mm256_cvtpd_ps(b), _mm256_cvtpd_ps(a)));
    _mm256_storeu_ps(im + i, _mm256_setzero_ps());
  }
}

#pragma GCC pop_options

#endif  // KOR_LANES
