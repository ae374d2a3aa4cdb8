#include "analyser/analysis/line_powers.h"

#include "analyser/analysis/band_aggregation.h"
#include "analyser/analysis/fft_lane_ops.h"
#include "analyser/analysis/vector_lanes.h"
#include "soundcard/sample_buffers.h"

namespace {

// Products and sum in double as in the plain loop: without fused
// multiply-add every lane rounds exactly as one line at a time does.
[[gnu::target("avx2")]] unsigned linePowersInLanes(unsigned count, double* power) {
  const unsigned whole = count / 4 * 4;
  for (unsigned i = 0; i < whole; i += 4) {
    const LanePoints x = loadPoints(fftRe + i, fftIm + i);
    _mm256_storeu_pd(power + i,
                     _mm256_add_pd(_mm256_mul_pd(x.re, x.re), _mm256_mul_pd(x.im, x.im)));
  }
  return whole;
}

}  // namespace

void computeLinePowers(unsigned count, double* power) {
  const unsigned done = vectorLanesAvailable() ? linePowersInLanes(count, power) : 0;
  for (unsigned i = done; i < count; ++i) power[i] = linePower(static_cast<std::int16_t>(i));
}
