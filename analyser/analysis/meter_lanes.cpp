/*
 * Picks the widest lane build the processor can run, once on the first call, and keeps that
 * choice.
 */
#include "analyser/analysis/meter_lanes.h"

#include "analyser/analysis/vector_lanes.h"

const MeterLaneCode& meterLanes() {
  static const MeterLaneCode& code = wideVectorLanesAvailable() ? wideMeterLanes()
                                     : vectorLanesAvailable()   ? avx2MeterLanes()
                                                                : plainMeterLanes();
  return code;
}
