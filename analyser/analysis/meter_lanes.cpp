#include "analyser/analysis/meter_lanes.h"

#include "analyser/analysis/meter_lane_code.h"

bool wideMeterLanesAvailable() {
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

const MeterLaneCode& plainMeterLanes() {
  static const MeterLaneCode code = {
      interpolateInLanes,      pairPeaksInLanes, largestMagnitudeInLanes,
      fullScaleOf16BitInLanes, weighInLanes,     figuresInLanes};
  return code;
}

const MeterLaneCode& meterLanes() {
  static const MeterLaneCode& code =
      wideMeterLanesAvailable() ? wideMeterLanes() : plainMeterLanes();
  return code;
}
