#pragma once
// The code of the sound level meter's lanes, built twice: plain in
// meter_lanes.cpp and for AVX-512 in meter_lanes_wide.cpp (see
// meter_lanes.h). Everything here is internal to the file that includes it,
// which has included the headers below before it chose its target: the
// compiler keeps vector comparisons in lanes only in code written under the
// target, so no helper may come from elsewhere.
#include "analyser/analysis/peak_kernel.h"

// The helpers are always inlined and the lane functions take and return no
// vectors: none crosses a call, whatever the plain build's ABI says about
// passing one.
#pragma GCC diagnostic ignored "-Wpsabi"

namespace {

using MeterLanes = double __attribute__((vector_size(64)));
constexpr unsigned laneCount = 8;
constexpr int halfWidth = FoldedKernel::halfWidth;

[[gnu::always_inline]] inline MeterLanes loadLanes(const double* from) {
  MeterLanes v;
  __builtin_memcpy(&v, from, sizeof v);
  return v;
}

[[gnu::always_inline]] inline void storeLanes(double* to, MeterLanes v) {
  __builtin_memcpy(to, &v, sizeof v);
}

[[gnu::always_inline]] inline MeterLanes laneMagnitude(MeterLanes v) {
  return v < MeterLanes{} ? -v : v;
}

[[gnu::always_inline]] inline double largestLane(MeterLanes v) {
  double largest = v[0];
  for (unsigned i = 1; i < laneCount; ++i) largest = v[i] > largest ? v[i] : largest;
  return largest;
}

// The quarter, middle and three-quarter points after each of count
// positions from x on (the eights past count too): each point from the
// halfWidth samples each side, folded around the middle, summed in the
// same order in every lane.
void interpolateInLanes(const double* x, unsigned count, const FoldedKernel& k, double* quarter,
                        double* middle, double* threeQuarters) {
  for (unsigned at = 0; at < count; at += laneCount) {
    const double* here = x + at;
    MeterLanes sums = {}, differences = {}, middles = {};
    for (int t = 0; t < halfWidth; ++t) {
      const MeterLanes early = loadLanes(here - (halfWidth - 1) + t);
      const MeterLanes late = loadLanes(here + halfWidth - t);
      const MeterLanes sum = early + late;
      sums += k.quarterSum[t] * sum;
      differences += k.quarterDifference[t] * (early - late);
      middles += k.middle[t] * sum;
    }
    storeLanes(quarter + at, sums + differences);
    storeLanes(middle + at, middles);
    storeLanes(threeQuarters + at, sums - differences);
  }
}

// The peak of each of count pairs from x on (the eights past count too)
// and the largest of the count: the largest magnitude of the pair's first
// sample and its three points and the next sample, refined by the parabola
// through it and its neighbours (a quarter step beyond the pair at either
// end) where it is a top. Points are indexed from the position before the
// first pair's.
double pairPeaksInLanes(const double* x, unsigned count, const double* quarter,
                        const double* middle, const double* threeQuarters, double* peaks) {
  MeterLanes largest = {};
  for (unsigned at = 0; at < count; at += laneCount) {
    const MeterLanes v[7] = {loadLanes(threeQuarters + at),     loadLanes(x + at),
                             loadLanes(quarter + at + 1),       loadLanes(middle + at + 1),
                             loadLanes(threeQuarters + at + 1), loadLanes(x + at + 1),
                             loadLanes(quarter + at + 2)};
    // The first largest magnitude of points 1 to 5, and its neighbours.
    MeterLanes a = v[0], b = v[1], c = v[2], top = laneMagnitude(v[1]);
    // (Each choice compares anew: a comparison kept in a variable is not
    // kept in lanes by the compiler.)
    for (int i = 2; i <= 5; ++i) {
      const MeterLanes m = laneMagnitude(v[i]);
      a = m > top ? v[i - 1] : a;
      b = m > top ? v[i] : b;
      c = m > top ? v[i + 1] : c;
      top = m > top ? m : top;
    }
    const MeterLanes sign = b < MeterLanes{} ? MeterLanes{} - 1.0 : MeterLanes{} + 1.0;
    a *= sign;
    b *= sign;
    c *= sign;
    // The parabola's top where b is a top of it.
    const MeterLanes curve = a - 2 * b + c;
    const MeterLanes offset = 0.5 * (a - c) / curve;
    const MeterLanes refined = b - 0.25 * (a - c) * offset;
    MeterLanes peak = curve < MeterLanes{} ? refined : b;
    peak = b < a ? b : peak;
    peak = b < c ? b : peak;
    storeLanes(peaks + at, peak);
    const MeterLanes counted =
        MeterLanes{0, 1, 2, 3, 4, 5, 6, 7} + static_cast<double>(at) < static_cast<double>(count)
            ? peak
            : MeterLanes{};
    largest = counted > largest ? counted : largest;
  }
  return largestLane(largest);
}

}  // namespace
