#pragma once
// The sound level meter's lanes: eight doubles in a GNU vector, worked on
// element by element, so that every lane computes exactly what one scalar
// would and the order of the sums is the same in every lane. Where the
// build has lanes (KOR_LANES) and the processor AVX-512, they run in its
// registers; otherwise the same code runs plain (SSE2 pairs on x86-64),
// with the same results bit for bit, as no product is fused with a sum
// (-ffp-contract=off).
#include "analyser/analysis/peak_kernel.h"

struct MeterLaneCode {
  // The quarter, middle and three-quarter points after each of count
  // positions from x on, into arrays of count rounded up to eights.
  void (*interpolate)(const double* x, unsigned count, const FoldedKernel& kernel, double* quarter,
                      double* middle, double* threeQuarters);
  // The peak of each of count pairs from x on (into count rounded up to
  // eights) from their points, indexed from the position before the first
  // pair's; returns the largest of the count.
  double (*pairPeaks)(const double* x, unsigned count, const double* quarter, const double* middle,
                      const double* threeQuarters, double* peaks);
};

// The code this processor runs.
const MeterLaneCode& meterLanes();
// The plain build of it, and the AVX-512 build (meter_lanes_wide.cpp),
// which runs only where wideMeterLanesAvailable() says so (in a build
// without lanes, never: it is the plain one there).
const MeterLaneCode& plainMeterLanes();
const MeterLaneCode& wideMeterLanes();
bool wideMeterLanesAvailable();
