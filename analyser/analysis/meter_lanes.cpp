#include "analyser/analysis/meter_lanes.h"

#include "analyser/analysis/meter_lane_code.h"
#include "analyser/analysis/vector_lanes.h"

const MeterLaneCode& plainMeterLanes() {
  static const MeterLaneCode code = {
      interpolateInLanes,      pairPeaksInLanes, largestMagnitudeInLanes,
      fullScaleOf16BitInLanes, weighInLanes,     figuresInLanes};
  return code;
}

const MeterLaneCode& meterLanes() {
  static const MeterLaneCode& code =
      wideVectorLanesAvailable() ? wideMeterLanes() : plainMeterLanes();
  return code;
}
