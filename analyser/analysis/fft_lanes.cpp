#include "analyser/analysis/fft_lanes.h"

#include <immintrin.h>

#include <cstddef>

#include "analyser/analysis/fft_first_stages.h"
#include "analyser/analysis/fft_lane_ops.h"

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

void fftInLanes(float* re, float* im, unsigned n, const FftTables& t) {
  reorderWithFirstStages(re, im, n, t);
  for (std::size_t h = 8; h < n; h *= 2) stage(re, im, n, h, t);
}

#pragma GCC pop_options
