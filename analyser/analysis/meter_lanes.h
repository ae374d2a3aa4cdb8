#pragma once
// The sound level meter's lanes: eight doubles in GNU vectors, worked on
// element by element, so that every lane computes exactly what one scalar
// would and the order of the sums is the same in every lane. Where the
// build has lanes (KOR_LANES) and the processor AVX-512 or AVX2, they run
// in its registers; otherwise the same code runs plain (SSE2 pairs on
// x86-64), with the same results bit for bit, as no product is fused with
// a sum (-ffp-contract=off).
#include "analyser/analysis/meter_coefficients.h"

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
  // The largest magnitude of count samples from x on.
  double (*largestMagnitude)(const double* x, unsigned count);
  // count of the card's 16-bit samples from bytes on, on the full-scale
  // scale, into x.
  void (*fullScaleOf16Bit)(const unsigned char* bytes, unsigned count, double* x);
  // The A and the C weighting of groups of eight samples of x into a and c,
  // from the filters' states (A's eight, then C's) on, left as after them.
  void (*weigh)(const WeightingGroups& w, double* states, const double* x, unsigned groups,
                double* a, double* c);
  // The F and S averages of the groups' A-weighted squares from averages
  // (F, S) on, left as after the last group, their values into fast and
  // slow; the energies and extremes of the samples inside span into the
  // lanes of totals (into its period part those from the period's start).
  void (*figures)(const AverageGroups& t, double* averages, const double* x, const double* a,
                  const double* c, unsigned groups, const GroupSpan& span, LaneTotals& totals,
                  double* fast, double* slow);
};

// The code this processor runs.
const MeterLaneCode& meterLanes();
// The plain build of it, the AVX-512 build (meter_lanes_wide.cpp), which
// runs only where wideVectorLanesAvailable() (vector_lanes.h) says so, and
// the AVX2 build (meter_lanes_avx2.cpp), only where vectorLanesAvailable()
// does; in a build without lanes both are the plain one.
const MeterLaneCode& plainMeterLanes();
const MeterLaneCode& wideMeterLanes();
const MeterLaneCode& avx2MeterLanes();
