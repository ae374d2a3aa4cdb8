#pragma once
// The AVX2 lanes of the analysis: whether the build has them at all (the
// KOR_LANES build option, x86-64 only) and whether the processor does.

#ifdef KOR_LANES
constexpr bool vectorLanesBuilt = true;
#else
// Only the scalar paths are compiled, with the same results bit for bit;
// the lane functions are declared but never defined or reached.
constexpr bool vectorLanesBuilt = false;
#endif

// Whether the lanes can run here; asked once. False in a build without them.
bool vectorLanesAvailable();
// Whether the AVX-512 lanes (of the sound level meter) can run here; asked
// once. False in a build without lanes.
bool wideVectorLanesAvailable();
