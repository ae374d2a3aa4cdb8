// The AVX-512 build of the meter's lanes, reached only where the processor
// has it.
#define KOR_METER_TARGET_PRAGMA _Pragma("GCC target(\"avx512f\")")
#define KOR_METER_PART_LANES 8
#define KOR_METER_CODE wideMeterLanes
#include "analyser/analysis/meter_lanes_target.h"
