#pragma once
// The meter's lanes built for one target, in a file of their own: the
// includer defines KOR_METER_TARGET_PRAGMA (the target's pragma, empty for
// the plain build), KOR_METER_PART_LANES (the target's register width in
// doubles) and KOR_METER_CODE (the name of the function that hands out the
// code), then includes this. A target's build exists only where the build
// has lanes; without them its function hands out the plain code.
#include "analyser/analysis/meter_lanes.h"

#if defined(KOR_LANES) || KOR_METER_PART_LANES == 2

#pragma GCC push_options
KOR_METER_TARGET_PRAGMA

#include "analyser/analysis/meter_lane_code.h"

const MeterLaneCode& KOR_METER_CODE() {
  static const MeterLaneCode code = {
      interpolateInLanes,      pairPeaksInLanes, largestMagnitudeInLanes,
      fullScaleOf16BitInLanes, weighInLanes,     figuresInLanes};
  return code;
}

#pragma GCC pop_options

#else

const MeterLaneCode& KOR_METER_CODE() {
  return plainMeterLanes();
}

#endif
