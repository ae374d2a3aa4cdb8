#include "analyser/analysis/line_powers.h"

#include "analyser/analysis/vector_lanes.h"

#ifdef KOR_LANES
#include <immintrin.h>

namespace {

// Products and sum in double as in the plain loop: without fused
// multiply-add every lane rounds exactly as one line at a time does.
[[gnu::target("avx2")]] unsigned linePowersInLanes(const float* re, const float* im, unsigned count,
                                                   double* power) {
  const unsigned whole = count / 4 * 4;
  for (unsigned i = 0; i < whole; i += 4) {
    const __m256d r = _mm256_cvtps_pd(_mm_loadu_ps(re + i));
    const __m256d m = _mm256_cvtps_pd(_mm_loadu_ps(im + i));
    _mm256_storeu_pd(power + i, _mm256_add_pd(_mm256_mul_pd(r, r), _mm256_mul_pd(m, m)));
  }
  return whole;
}

}  // namespace
#endif  // KOR_LANES

double linePower(float re, float im) {
  const double r = re;
  const double m = im;
  return r * r + m * m;
}

void computeLinePowers(const float* re, const float* im, unsigned count, double* power) {
  unsigned done = 0;
#ifdef KOR_LANES
  if (vectorLanesAvailable()) done = linePowersInLanes(re, im, count, power);
#endif
  for (unsigned i = done; i < count; ++i) power[i] = linePower(re[i], im[i]);
}
