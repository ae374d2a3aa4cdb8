#pragma once
// The pieces the transform's double lanes (AVX2) are built of: four points
// of fftRe/fftIm in lanes, their loads and stores with the conversions, and
// the butterfly; the line powers read the transform's results with the same
// load. Included only where the code is compiled for AVX2.
#include <immintrin.h>

#pragma GCC push_options
#pragma GCC target("avx2")

using DoubleLanes = __m256d;

struct LanePoints {
  DoubleLanes re;
  DoubleLanes im;
};

[[gnu::always_inline]] inline LanePoints loadPoints(const float* re, const float* im) {
  return {_mm256_cvtps_pd(_mm_loadu_ps(re)), _mm256_cvtps_pd(_mm_loadu_ps(im))};
}

[[gnu::always_inline]] inline void storePoints(float* re, float* im, const LanePoints& x) {
  _mm_storeu_ps(re, _mm256_cvtpd_ps(x.re));
  _mm_storeu_ps(im, _mm256_cvtpd_ps(x.im));
}

// (a, b) = (a + t, a - t) with t = b u, in each lane.
[[gnu::always_inline]] inline void butterflyInLanes(LanePoints& a, LanePoints& b, DoubleLanes ur,
                                                    DoubleLanes ui) {
  const DoubleLanes tr = _mm256_sub_pd(_mm256_mul_pd(b.re, ur), _mm256_mul_pd(b.im, ui));
  const DoubleLanes ti = _mm256_add_pd(_mm256_mul_pd(b.re, ui), _mm256_mul_pd(b.im, ur));
  b.re = _mm256_sub_pd(a.re, tr);
  b.im = _mm256_sub_pd(a.im, ti);
  a.re = _mm256_add_pd(a.re, tr);
  a.im = _mm256_add_pd(a.im, ti);
}

[[gnu::always_inline]] inline void roundPointsToFloat(LanePoints& x) {
  x.re = _mm256_cvtps_pd(_mm256_cvtpd_ps(x.re));
  x.im = _mm256_cvtps_pd(_mm256_cvtpd_ps(x.im));
}

#pragma GCC pop_options
