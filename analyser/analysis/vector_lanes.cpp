#include "analyser/analysis/vector_lanes.h"

namespace {

// Whether the build has lanes and the processor has what has (asked once
// per question by the caller's static).
template <class Has>
bool lanesHere(Has has) {
#ifdef KOR_LANES
  __builtin_cpu_init();
  return has();
#else
  (void)has;
  return false;
#endif
}

}  // namespace

bool vectorLanesAvailable() {
  static const bool available = lanesHere([] { return __builtin_cpu_supports("avx2") != 0; });
  return available;
}

bool wideVectorLanesAvailable() {
  static const bool available = lanesHere([] { return __builtin_cpu_supports("avx512f") != 0; });
  return available;
}
