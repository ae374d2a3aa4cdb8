#include "analyser/analysis/meter_lanes.h"

#ifdef KOR_LANES

// Everything below is compiled for AVX-512 and reached only when the
// processor has it.
#pragma GCC push_options
#pragma GCC target("avx512f")

#include "analyser/analysis/meter_lane_code.h"

const MeterLaneCode& wideMeterLanes() {
  static const MeterLaneCode code = {
      interpolateInLanes,      pairPeaksInLanes, largestMagnitudeInLanes,
      fullScaleOf16BitInLanes, weighInLanes,     figuresInLanes};
  return code;
}

#pragma GCC pop_options

#else

// A build without lanes has the plain code only.
const MeterLaneCode& wideMeterLanes() {
  return plainMeterLanes();
}

#endif
