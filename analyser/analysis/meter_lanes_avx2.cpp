// The AVX2 build of the meter's lanes, reached only where the processor
// has it (and no AVX-512).
#define KOR_METER_TARGET_PRAGMA _Pragma("GCC target(\"avx2\")")
#define KOR_METER_PART_LANES 4
#define KOR_METER_CODE avx2MeterLanes
#include "analyser/analysis/meter_lanes_target.h"
