#include "analyser/analysis/vector_lanes.h"

bool vectorLanesAvailable() {
#ifdef KOR_LANES
  static const bool available = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
  }();
  return available;
#else
  return false;
#endif
}
