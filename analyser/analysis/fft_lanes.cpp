// The transform in lanes exists only in a build with them (vector_lanes.h).
#ifdef KOR_LANES

#include <immintrin.h>

#include <cstddef>

#include "analyser/analysis/fft.h"

// Every butterfly computes exactly what the plain loop computes: the same
// products and sums in doubles, no fused multiply-add, and every stage's
// results rounded to float. Where stages run in registers together, each
// value goes to float and back between them, the very rounding the plain
// loop's store does, so the lanes match it for every input.
//
// The work is bound by the conversions between float and double, which share
// the adders' ports: every value pays one conversion each way per stage
// however the stages are grouped. Grouping saves only the memory passes, so
// the stages run one per pass over the arrays, except the first three, which
// run together with the bit reversal; there the butterflies whose twiddle
// factor is (1, 0) run in float, without conversions.

// Everything here is compiled for AVX2 (without FMA) and reached only when
// the processor has it (vectorLanesAvailable).
#pragma GCC push_options
#pragma GCC target("avx2")

namespace {

// Four points of the arrays in double lanes, their loads and stores with
// the conversions, and the butterfly.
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

// With the index bits split as 3 high, the middle and 3 low, the positions
// form tiles of 8 x 8: tile m holds element (row h, column l) at
// h * (n / 8) + 8 m + l. The reversal sends it to row rev l, column rev h of
// tile mirror(m), and each row of the target tile is one group of 8 points
// for the first three stages. Row rev c of the source holds point c of the
// eight groups, one per column: the stages run lane by lane, and one
// transpose writes the groups' rows.

constexpr int reversed3[8] = {0, 4, 2, 6, 1, 5, 3, 7};

struct Tile {
  float* re;
  float* im;
  std::size_t rowStride;
};

// Point c of the tile's eight groups, in row c of 8 floats.
struct GroupPoints {
  alignas(32) float re[8][8];
  alignas(32) float im[8][8];
};

struct FloatPoints {
  __m256 re;
  __m256 im;
};

// The butterfly whose twiddle factor is exactly (1, 0), as the first one of
// every stage has it, in float lanes, eight groups at a time. The products
// and the differences that form t are exact, so the same in float as in
// double; a float sum is rounded exactly as the double sum rounded to float
// (a double carries more than twice a float's digits). Zero signs,
// infinities and NaN follow the same rules in both.
[[gnu::always_inline]] inline void unitButterfly(FloatPoints& a, FloatPoints& b) {
  const __m256 zero = _mm256_setzero_ps();
  const __m256 tr = _mm256_sub_ps(b.re, _mm256_mul_ps(b.im, zero));
  const __m256 ti = _mm256_add_ps(_mm256_mul_ps(b.re, zero), b.im);
  b.re = _mm256_sub_ps(a.re, tr);
  b.im = _mm256_sub_ps(a.im, ti);
  a.re = _mm256_add_ps(a.re, tr);
  a.im = _mm256_add_ps(a.im, ti);
}

// The same butterfly where the imaginary parts are +0, as they are in the
// first stages of a real input: the real parts are those of unitButterfly,
// and every imaginary part it would give is +0 again (a finite real part
// times 0 is a zero, which added to +0 gives +0), so it is not computed.
[[gnu::always_inline]] inline void realUnitButterfly(FloatPoints& a, FloatPoints& b) {
  const __m256 ar = a.re;
  a.re = _mm256_add_ps(ar, b.re);
  b.re = _mm256_sub_ps(ar, b.re);
}

// Real: the imaginary parts are +0 and neither read nor kept.
template <bool real>
[[gnu::always_inline]] inline void keep(GroupPoints& to, int c, const FloatPoints& x) {
  _mm256_store_ps(to.re[c], x.re);
  if constexpr (!real) _mm256_store_ps(to.im[c], x.im);
}

template <bool real>
[[gnu::always_inline]] inline void unitButterflyOf(FloatPoints& a, FloatPoints& b) {
  if constexpr (real) {
    realUnitButterfly(a, b);
  } else {
    unitButterfly(a, b);
  }
}

template <bool real>
[[gnu::always_inline]] inline FloatPoints loadFloatPoints(const float* re, const float* im) {
  if constexpr (real) return {_mm256_loadu_ps(re), _mm256_setzero_ps()};
  return {_mm256_loadu_ps(re), _mm256_loadu_ps(im)};
}

// In float lanes: the stage of half-span 1, and the butterflies of the
// stages of half-spans 2 and 4 whose factor is (1, 0), those between points
// 0, 2, 4 and 6. Points 0 and 4 leave done, 2 and 6 after their second
// stage, the odd points after their first. Real: the imaginary parts of the
// input are +0, and so are those of every point here.
template <bool real>
void unitStages(const Tile& from, GroupPoints& to) {
  FloatPoints even[4];
  for (int c = 0; c < 8; c += 2) {
    const std::size_t a = reversed3[c] * from.rowStride;
    const std::size_t b = reversed3[c + 1] * from.rowStride;
    even[c / 2] = loadFloatPoints<real>(from.re + a, from.im + a);
    FloatPoints odd = loadFloatPoints<real>(from.re + b, from.im + b);
    unitButterflyOf<real>(even[c / 2], odd);
    keep<real>(to, c + 1, odd);
  }
  unitButterflyOf<real>(even[0], even[1]);
  unitButterflyOf<real>(even[2], even[3]);
  keep<real>(to, 2, even[1]);
  keep<real>(to, 6, even[3]);
  unitButterflyOf<real>(even[0], even[2]);
  keep<real>(to, 0, even[0]);
  keep<real>(to, 4, even[2]);
}

[[gnu::always_inline]] inline void twiddledButterfly(LanePoints& a, LanePoints& b, unsigned twiddle,
                                                     const FftTables& t) {
  butterflyInLanes(a, b, _mm256_broadcast_sd(t.twiddleRe + twiddle),
                   _mm256_broadcast_sd(t.twiddleIm + twiddle));
}

// Point c of four groups (v[c], floats) written as the groups' rows: row of
// lane l is target row rev(4 half + l).
[[gnu::always_inline]] inline void storeGroupRows(float* a, std::size_t rowStride, int half,
                                                  const __m128 (&v)[8]) {
  __m256 y[4];
#pragma GCC unroll 4
  for (int k = 0; k < 4; ++k)
    y[k] = _mm256_insertf128_ps(_mm256_castps128_ps256(v[k]), v[k + 4], 1);
  const __m256 t0 = _mm256_unpacklo_ps(y[0], y[1]);
  const __m256 t1 = _mm256_unpackhi_ps(y[0], y[1]);
  const __m256 t2 = _mm256_unpacklo_ps(y[2], y[3]);
  const __m256 t3 = _mm256_unpackhi_ps(y[2], y[3]);
  const __m256 rows[4] = {_mm256_shuffle_ps(t0, t2, 0x44), _mm256_shuffle_ps(t0, t2, 0xEE),
                          _mm256_shuffle_ps(t1, t3, 0x44), _mm256_shuffle_ps(t1, t3, 0xEE)};
#pragma GCC unroll 4
  for (int l = 0; l < 4; ++l) {
    _mm256_storeu_ps(a + reversed3[4 * half + l] * rowStride, rows[l]);
  }
}

// Groups 4 half to 4 half + 3 through the rest of the stages of half-spans
// 2 and 4, in double lanes, into their rows of tile to: butterfly j of the
// stage of half-span s uses factor s + j, so (1, 3) and (5, 7) factor 3,
// (1, 5), (2, 6) and (3, 7) factors 5, 6 and 7. Real: every imaginary part
// in from is +0 (the arithmetic on them stays, for the same results).
template <bool real>
[[gnu::always_inline]] inline void lastStagesOfHalf(const GroupPoints& from, const Tile& to,
                                                    int half, const FftTables& t) {
  const int column = 4 * half;
  auto loaded = [&](int c) {
    if constexpr (real)
      return LanePoints{_mm256_cvtps_pd(_mm_load_ps(from.re[c] + column)), _mm256_setzero_pd()};
    return loadPoints(from.re[c] + column, from.im[c] + column);
  };
  LanePoints x1 = loaded(1), x3 = loaded(3), x5 = loaded(5), x7 = loaded(7);
  twiddledButterfly(x1, x3, 3, t);
  twiddledButterfly(x5, x7, 3, t);
  roundPointsToFloat(x1), roundPointsToFloat(x3), roundPointsToFloat(x5), roundPointsToFloat(x7);
  LanePoints x2 = loaded(2), x6 = loaded(6);
  twiddledButterfly(x1, x5, 5, t);
  twiddledButterfly(x2, x6, 6, t);
  twiddledButterfly(x3, x7, 7, t);
  __m128 re[8];
  __m128 im[8];
  auto finished = [&](int c, const LanePoints& x) {
    re[c] = _mm256_cvtpd_ps(x.re);
    im[c] = _mm256_cvtpd_ps(x.im);
  };
  auto finishedInFloat = [&](int c) {
    re[c] = _mm_load_ps(from.re[c] + column);
    im[c] = real ? _mm_setzero_ps() : _mm_load_ps(from.im[c] + column);
  };
  finishedInFloat(0), finished(1, x1), finished(2, x2), finished(3, x3);
  finishedInFloat(4), finished(5, x5), finished(6, x6), finished(7, x7);
  storeGroupRows(to.re, to.rowStride, half, re);
  storeGroupRows(to.im, to.rowStride, half, im);
}

template <bool real>
void lastStages(const GroupPoints& from, const Tile& to, const FftTables& t) {
  lastStagesOfHalf<real>(from, to, 0, t);
  lastStagesOfHalf<real>(from, to, 1, t);
}

// Tile pair by tile pair, in place: both tiles go through their butterflies
// in float into a buffer before either is written where the other one was.
// Real: the input's imaginary parts are +0 and not read.
template <bool real>
void reorderWithFirstStages(float* re, float* im, unsigned n, const FftTables& t) {
  const std::size_t rowStride = n / 8;
  GroupPoints ofTile;
  GroupPoints ofMirror;
  for (unsigned p = 0; p < t.tilePairCount; ++p) {
    const unsigned m = t.tileFrom[p];
    const unsigned mirror = t.tileTo[p];
    const Tile tile{re + 8 * m, im + 8 * m, rowStride};
    const Tile mirrorTile{re + 8 * mirror, im + 8 * mirror, rowStride};
    unitStages<real>(tile, ofTile);
    if (mirror != m) {
      unitStages<real>(mirrorTile, ofMirror);
      lastStages<real>(ofMirror, tile, t);
    }
    lastStages<real>(ofTile, mirrorTile, t);
  }
}

// The stage of half-span h (h >= 8): eight neighbouring j at a time.
void stage(float* re, float* im, unsigned n, std::size_t h, const FftTables& t) {
  const double* twRe = t.twiddleRe + h;
  const double* twIm = t.twiddleIm + h;
  for (std::size_t g = 0; g < n; g += 2 * h) {
    for (std::size_t j = 0; j < h; j += 8) {
#pragma GCC unroll 2
      for (std::size_t k = j; k < j + 8; k += 4) {
        const std::size_t p = g + k;
        LanePoints a = loadPoints(re + p, im + p);
        LanePoints b = loadPoints(re + p + h, im + p + h);
        butterflyInLanes(a, b, _mm256_loadu_pd(twRe + k), _mm256_loadu_pd(twIm + k));
        storePoints(re + p + h, im + p + h, b);
        storePoints(re + p, im + p, a);
      }
    }
  }
}

}  // namespace

namespace {

// Eight points in double lanes of the wider registers, converted as the
// narrower lanes' loads and stores convert (all lanes taken: the masked
// forms leave nothing undefined).
constexpr __mmask8 allEight = 0xFF;
#define KOR_WIDE gnu::target("avx512f")

[[KOR_WIDE, gnu::always_inline]] inline __m512d loadWide(const float* from) {
  return _mm512_maskz_cvtps_pd(allEight, _mm256_loadu_ps(from));
}

[[KOR_WIDE, gnu::always_inline]] inline __m512d loadWide(const double* from) {
  return _mm512_loadu_pd(from);
}

[[KOR_WIDE, gnu::always_inline]] inline void storeWide(float* to, __m512d x) {
  _mm256_storeu_ps(to, _mm512_maskz_cvtpd_ps(allEight, x));
}

// The stage of half-span h (h >= 8), eight butterflies to a register where
// the processor has the wider lanes: the same operations in every lane.
[[KOR_WIDE]] void wideStage(float* re, float* im, unsigned n, std::size_t h, const FftTables& t) {
  const double* twRe = t.twiddleRe + h;
  const double* twIm = t.twiddleIm + h;
  for (std::size_t g = 0; g < n; g += 2 * h) {
    for (std::size_t j = 0; j < h; j += 8) {
      const std::size_t p = g + j;
      const __m512d ar = loadWide(re + p), ai = loadWide(im + p);
      const __m512d br = loadWide(re + p + h), bi = loadWide(im + p + h);
      const __m512d ur = loadWide(twRe + j), ui = loadWide(twIm + j);
      const __m512d tr = _mm512_sub_pd(_mm512_mul_pd(br, ur), _mm512_mul_pd(bi, ui));
      const __m512d ti = _mm512_add_pd(_mm512_mul_pd(br, ui), _mm512_mul_pd(bi, ur));
      storeWide(re + p + h, _mm512_sub_pd(ar, tr));
      storeWide(im + p + h, _mm512_sub_pd(ai, ti));
      storeWide(re + p, _mm512_add_pd(ar, tr));
      storeWide(im + p, _mm512_add_pd(ai, ti));
    }
  }
}

#undef KOR_WIDE

}  // namespace

bool wideLanesAvailable() {
  static const bool available = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx512f") != 0;
  }();
  return available;
}

void fftInLanes(float* re, float* im, unsigned n, const FftTables& t, bool wide, bool real) {
  if (real) {
    reorderWithFirstStages<true>(re, im, n, t);
  } else {
    reorderWithFirstStages<false>(re, im, n, t);
  }
  if (wide) {
    for (std::size_t h = 8; h < n; h *= 2) wideStage(re, im, n, h, t);
    return;
  }
  for (std::size_t h = 8; h < n; h *= 2) stage(re, im, n, h, t);
}

#pragma GCC pop_options

#endif  // KOR_LANES
