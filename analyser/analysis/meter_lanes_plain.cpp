// The plain build of the meter's lanes (SSE2 pairs on x86-64), which every
// processor runs.
#define KOR_METER_TARGET_PRAGMA
#define KOR_METER_PART_LANES 2
#define KOR_METER_CODE plainMeterLanes
#include "analyser/analysis/meter_lanes_target.h"
