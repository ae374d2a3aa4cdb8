#include "analyser/analysis/meter_lanes.h"

#include "analyser/analysis/meter_lane_code.h"

namespace {

// Whether the AVX-512 build of the lanes can run here; asked once.
bool wideLanesAvailable() {
#ifdef KOR_LANES
  static const bool available = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx512f") != 0;
  }();
  return available;
#else
  return false;
#endif
}

}  // namespace

void meterLanes::interpolate(const double* x, unsigned count, const FoldedKernel& kernel,
                             double* quarter, double* middle, double* threeQuarters) {
  if (wideLanesAvailable())
    wideMeterLanes::interpolate(x, count, kernel, quarter, middle, threeQuarters);
  else
    interpolateInLanes(x, count, kernel, quarter, middle, threeQuarters);
}

double meterLanes::pairPeaks(const double* x, unsigned count, const double* quarter,
                             const double* middle, const double* threeQuarters, double* peaks) {
  if (wideLanesAvailable())
    return wideMeterLanes::pairPeaks(x, count, quarter, middle, threeQuarters, peaks);
  return pairPeaksInLanes(x, count, quarter, middle, threeQuarters, peaks);
}
