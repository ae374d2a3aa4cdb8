// The AVX-512 build of the meter's lanes exists only in a build with lanes.
#ifdef KOR_LANES

#include "analyser/analysis/meter_lanes.h"

// Everything below is compiled for AVX-512 and reached only when the
// processor has it.
#pragma GCC push_options
#pragma GCC target("avx512f")

#include "analyser/analysis/meter_lane_code.h"

void wideMeterLanes::interpolate(const double* x, unsigned count, const FoldedKernel& kernel,
                                 double* quarter, double* middle, double* threeQuarters) {
  interpolateInLanes(x, count, kernel, quarter, middle, threeQuarters);
}

double wideMeterLanes::pairPeaks(const double* x, unsigned count, const double* quarter,
                                 const double* middle, const double* threeQuarters, double* peaks) {
  return pairPeaksInLanes(x, count, quarter, middle, threeQuarters, peaks);
}

#pragma GCC pop_options

#endif
