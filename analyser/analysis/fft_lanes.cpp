#include "analyser/analysis/fft_lanes.h"

#include <immintrin.h>

// Every butterfly computes exactly what the plain loop computes: the same
// products and sums in doubles, no fused multiply-add, and every stage's
// results rounded to float. Up to three stages run in registers together;
// between them each value goes to float and back, the very rounding the
// plain loop's store does, so the lanes match it for every input.

// Everything here is compiled for AVX2 (without FMA) and reached only when
// the processor has it (vectorLanesAvailable).
#pragma GCC push_options
#pragma GCC target("avx2")

namespace {

using Lanes = __m256d;

struct Points {
  Lanes re;
  Lanes im;
};

[[gnu::always_inline]] inline Points load(const float* re, const float* im, unsigned p) {
  return {_mm256_cvtps_pd(_mm_loadu_ps(re + p)), _mm256_cvtps_pd(_mm_loadu_ps(im + p))};
}

[[gnu::always_inline]] inline void store(float* re, float* im, unsigned p, const Points& x) {
  _mm_storeu_ps(re + p, _mm256_cvtpd_ps(x.re));
  _mm_storeu_ps(im + p, _mm256_cvtpd_ps(x.im));
}

[[gnu::always_inline]] inline Lanes twiddles(const double* t, unsigned j) {
  return _mm256_loadu_pd(t + j);
}

// (a, b) = (a + t, a - t) with t = b u, in each lane.
[[gnu::always_inline]] inline void butterfly(Points& a, Points& b, Lanes ur, Lanes ui) {
  const Lanes tr = _mm256_sub_pd(_mm256_mul_pd(b.re, ur), _mm256_mul_pd(b.im, ui));
  const Lanes ti = _mm256_add_pd(_mm256_mul_pd(b.re, ui), _mm256_mul_pd(b.im, ur));
  b.re = _mm256_sub_pd(a.re, tr);
  b.im = _mm256_sub_pd(a.im, ti);
  a.re = _mm256_add_pd(a.re, tr);
  a.im = _mm256_add_pd(a.im, ti);
}

[[gnu::always_inline]] inline void roundToFloat(Points& x) {
  x.re = _mm256_cvtps_pd(_mm256_cvtpd_ps(x.re));
  x.im = _mm256_cvtps_pd(_mm256_cvtpd_ps(x.im));
}

[[gnu::always_inline]] inline Lanes broadcast(double v) {
  return _mm256_set1_pd(v);
}

// Stages 1 and 2 (half-spans 1 and 2) for four groups of four points: the
// groups are transposed into the lanes and back.
[[gnu::always_inline]] inline void firstTwoStages(float* re, float* im, unsigned n,
                                                  const FftTables& t) {
  const Lanes ur1 = broadcast(t.twiddleRe[0]);
  const Lanes ui1 = broadcast(t.twiddleIm[0]);
  const Lanes ur2a = broadcast(t.twiddleRe[1]);
  const Lanes ui2a = broadcast(t.twiddleIm[1]);
  const Lanes ur2b = broadcast(t.twiddleRe[2]);
  const Lanes ui2b = broadcast(t.twiddleIm[2]);
  for (unsigned g = 0; g < n; g += 16) {
    __m128 r0 = _mm_loadu_ps(re + g), r1 = _mm_loadu_ps(re + g + 4);
    __m128 r2 = _mm_loadu_ps(re + g + 8), r3 = _mm_loadu_ps(re + g + 12);
    __m128 i0 = _mm_loadu_ps(im + g), i1 = _mm_loadu_ps(im + g + 4);
    __m128 i2 = _mm_loadu_ps(im + g + 8), i3 = _mm_loadu_ps(im + g + 12);
    _MM_TRANSPOSE4_PS(r0, r1, r2, r3);
    _MM_TRANSPOSE4_PS(i0, i1, i2, i3);
    Points x0{_mm256_cvtps_pd(r0), _mm256_cvtps_pd(i0)};
    Points x1{_mm256_cvtps_pd(r1), _mm256_cvtps_pd(i1)};
    Points x2{_mm256_cvtps_pd(r2), _mm256_cvtps_pd(i2)};
    Points x3{_mm256_cvtps_pd(r3), _mm256_cvtps_pd(i3)};
    butterfly(x0, x1, ur1, ui1);
    butterfly(x2, x3, ur1, ui1);
    roundToFloat(x0);
    roundToFloat(x1);
    roundToFloat(x2);
    roundToFloat(x3);
    butterfly(x0, x2, ur2a, ui2a);
    butterfly(x1, x3, ur2b, ui2b);
    r0 = _mm256_cvtpd_ps(x0.re), r1 = _mm256_cvtpd_ps(x1.re);
    r2 = _mm256_cvtpd_ps(x2.re), r3 = _mm256_cvtpd_ps(x3.re);
    i0 = _mm256_cvtpd_ps(x0.im), i1 = _mm256_cvtpd_ps(x1.im);
    i2 = _mm256_cvtpd_ps(x2.im), i3 = _mm256_cvtpd_ps(x3.im);
    _MM_TRANSPOSE4_PS(r0, r1, r2, r3);
    _MM_TRANSPOSE4_PS(i0, i1, i2, i3);
    _mm_storeu_ps(re + g, r0), _mm_storeu_ps(re + g + 4, r1);
    _mm_storeu_ps(re + g + 8, r2), _mm_storeu_ps(re + g + 12, r3);
    _mm_storeu_ps(im + g, i0), _mm_storeu_ps(im + g + 4, i1);
    _mm_storeu_ps(im + g + 8, i2), _mm_storeu_ps(im + g + 12, i3);
  }
}

// The stages of half-spans h, 2h and 4h together (h >= 4): points j + q h
// (q = 0 to 7) of each group of 8h, four neighbouring j at a time.
[[gnu::always_inline]] inline void stageTriple(float* re, float* im, unsigned n, unsigned h,
                                               const FftTables& t) {
  const double* aRe = t.twiddleRe + h - 1;
  const double* aIm = t.twiddleIm + h - 1;
  const double* bRe = t.twiddleRe + 2 * h - 1;
  const double* bIm = t.twiddleIm + 2 * h - 1;
  const double* cRe = t.twiddleRe + 4 * h - 1;
  const double* cIm = t.twiddleIm + 4 * h - 1;
  for (unsigned g = 0; g < n; g += 8 * h) {
    for (unsigned j = 0; j < h; j += 4) {
      const unsigned p = g + j;
      Points x0 = load(re, im, p), x1 = load(re, im, p + h);
      Points x2 = load(re, im, p + 2 * h), x3 = load(re, im, p + 3 * h);
      Points x4 = load(re, im, p + 4 * h), x5 = load(re, im, p + 5 * h);
      Points x6 = load(re, im, p + 6 * h), x7 = load(re, im, p + 7 * h);
      const Lanes ur = twiddles(aRe, j), ui = twiddles(aIm, j);
      butterfly(x0, x1, ur, ui);
      butterfly(x2, x3, ur, ui);
      butterfly(x4, x5, ur, ui);
      butterfly(x6, x7, ur, ui);
      roundToFloat(x0), roundToFloat(x1), roundToFloat(x2), roundToFloat(x3);
      roundToFloat(x4), roundToFloat(x5), roundToFloat(x6), roundToFloat(x7);
      const Lanes vr0 = twiddles(bRe, j), vi0 = twiddles(bIm, j);
      const Lanes vr1 = twiddles(bRe, j + h), vi1 = twiddles(bIm, j + h);
      butterfly(x0, x2, vr0, vi0);
      butterfly(x1, x3, vr1, vi1);
      butterfly(x4, x6, vr0, vi0);
      butterfly(x5, x7, vr1, vi1);
      roundToFloat(x0), roundToFloat(x1), roundToFloat(x2), roundToFloat(x3);
      roundToFloat(x4), roundToFloat(x5), roundToFloat(x6), roundToFloat(x7);
      butterfly(x0, x4, twiddles(cRe, j), twiddles(cIm, j));
      butterfly(x1, x5, twiddles(cRe, j + h), twiddles(cIm, j + h));
      butterfly(x2, x6, twiddles(cRe, j + 2 * h), twiddles(cIm, j + 2 * h));
      butterfly(x3, x7, twiddles(cRe, j + 3 * h), twiddles(cIm, j + 3 * h));
      store(re, im, p, x0), store(re, im, p + h, x1);
      store(re, im, p + 2 * h, x2), store(re, im, p + 3 * h, x3);
      store(re, im, p + 4 * h, x4), store(re, im, p + 5 * h, x5);
      store(re, im, p + 6 * h, x6), store(re, im, p + 7 * h, x7);
    }
  }
}

// The stages of half-spans h and 2h together (h >= 4): points j, j + h,
// j + 2h, j + 3h of each group of 4h, four neighbouring j at a time.
[[gnu::always_inline]] inline void stagePair(float* re, float* im, unsigned n, unsigned h,
                                             const FftTables& t) {
  const double* aRe = t.twiddleRe + h - 1;
  const double* aIm = t.twiddleIm + h - 1;
  const double* bRe = t.twiddleRe + 2 * h - 1;
  const double* bIm = t.twiddleIm + 2 * h - 1;
  for (unsigned g = 0; g < n; g += 4 * h) {
    for (unsigned j = 0; j < h; j += 4) {
      const unsigned p = g + j;
      Points x0 = load(re, im, p), x1 = load(re, im, p + h);
      Points x2 = load(re, im, p + 2 * h), x3 = load(re, im, p + 3 * h);
      const Lanes ur = twiddles(aRe, j), ui = twiddles(aIm, j);
      butterfly(x0, x1, ur, ui);
      butterfly(x2, x3, ur, ui);
      roundToFloat(x0), roundToFloat(x1), roundToFloat(x2), roundToFloat(x3);
      butterfly(x0, x2, twiddles(bRe, j), twiddles(bIm, j));
      butterfly(x1, x3, twiddles(bRe, j + h), twiddles(bIm, j + h));
      store(re, im, p, x0), store(re, im, p + h, x1);
      store(re, im, p + 2 * h, x2), store(re, im, p + 3 * h, x3);
    }
  }
}

// A single stage of half-span h (h >= 4).
[[gnu::always_inline]] inline void singleStage(float* re, float* im, unsigned n, unsigned h,
                                               const FftTables& t) {
  const double* aRe = t.twiddleRe + h - 1;
  const double* aIm = t.twiddleIm + h - 1;
  for (unsigned g = 0; g < n; g += 2 * h) {
    for (unsigned j = 0; j < h; j += 4) {
      Points x0 = load(re, im, g + j), x1 = load(re, im, g + j + h);
      butterfly(x0, x1, twiddles(aRe, j), twiddles(aIm, j));
      store(re, im, g + j, x0), store(re, im, g + j + h, x1);
    }
  }
}

[[gnu::always_inline]] inline void transpose8(__m256 (&r)[8]) {
  __m256 t[8];
#pragma GCC unroll 8
  for (int i = 0; i < 8; i += 2) {
    t[i] = _mm256_unpacklo_ps(r[i], r[i + 1]);
    t[i + 1] = _mm256_unpackhi_ps(r[i], r[i + 1]);
  }
  __m256 u[8];
#pragma GCC unroll 8
  for (int i = 0; i < 8; i += 4) {
    u[i] = _mm256_shuffle_ps(t[i], t[i + 2], 0x44);
    u[i + 1] = _mm256_shuffle_ps(t[i], t[i + 2], 0xEE);
    u[i + 2] = _mm256_shuffle_ps(t[i + 1], t[i + 3], 0x44);
    u[i + 3] = _mm256_shuffle_ps(t[i + 1], t[i + 3], 0xEE);
  }
#pragma GCC unroll 8
  for (int i = 0; i < 4; ++i) {
    r[i] = _mm256_permute2f128_ps(u[i], u[i + 4], 0x20);
    r[i + 4] = _mm256_permute2f128_ps(u[i], u[i + 4], 0x31);
  }
}

// Tile m holds element (h, l) at h * rowStride + 8 m + l; the permutation
// sends it to (rev l, rev h) of tile mirror(m). Reading the source tile's
// rows in mirrored order with mirrored lanes and transposing gives the
// target tile's rows.
[[gnu::always_inline]] inline void mirroredTile(const float* a, unsigned rowStride, unsigned m,
                                                __m256 (&rows)[8]) {
  static constexpr int mirror8[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  const __m256i lanes = _mm256_setr_epi32(0, 4, 2, 6, 1, 5, 3, 7);
#pragma GCC unroll 8
  for (int x = 0; x < 8; ++x) {
    rows[x] = _mm256_permutevar8x32_ps(_mm256_loadu_ps(a + mirror8[x] * rowStride + 8 * m), lanes);
  }
  transpose8(rows);
}

[[gnu::always_inline]] inline void storeTile(float* a, unsigned rowStride, unsigned m,
                                             const __m256 (&rows)[8]) {
#pragma GCC unroll 8
  for (int h = 0; h < 8; ++h) _mm256_storeu_ps(a + h * rowStride + 8 * m, rows[h]);
}

// One array, tile pair by tile pair: the 16 rows of a pair fall into two
// cache sets at most, which hold them, so every line is fetched once.
[[gnu::always_inline]] inline void swapTiles(float* a, unsigned n, const FftTables& t) {
  const unsigned rowStride = n / 8;
  for (unsigned m = 0; m < t.middleCount; ++m) {
    const unsigned mirror = t.middleReversed[m];
    if (mirror < m) continue;
    __m256 toM[8];
    mirroredTile(a, rowStride, mirror, toM);
    if (mirror != m) {
      __m256 toMirror[8];
      mirroredTile(a, rowStride, m, toMirror);
      storeTile(a, rowStride, mirror, toMirror);
    }
    storeTile(a, rowStride, m, toM);
  }
}

[[gnu::always_inline]] inline void reorder(float* re, float* im, unsigned n, const FftTables& t) {
  if (t.middleCount == 0) {
    swapListedPairs(re, im, t);
    return;
  }
  swapTiles(re, n, t);
  swapTiles(im, n, t);
}

}  // namespace

void fftInLanes(float* re, float* im, unsigned n, const FftTables& t) {
  reorder(re, im, n, t);
  firstTwoStages(re, im, n, t);
  // The stages left after the first two, three at a time where they come
  // out even, otherwise two (or one) at a time. From a half-span of 1024 on
  // the points of a group lie a multiple of 4 KB apart, and fftRe and fftIm
  // 64 KB apart, so the 16 cache lines a triple works on would all fall
  // into one set of the 8-way level-1 cache and evict each other: there
  // pairs (8 lines) take over.
  unsigned h = 4;
  unsigned left = 0;
  while ((4u << left) < n) ++left;
  while (left > 0) {
    if (left == 1) {
      singleStage(re, im, n, h, t);
      return;
    }
    if (left == 2 || left == 4 || h >= 1024) {
      stagePair(re, im, n, h, t);
      h *= 4;
      left -= 2;
    } else {
      stageTriple(re, im, n, h, t);
      h *= 8;
      left -= 3;
    }
  }
}

#pragma GCC pop_options
