#pragma once
// What the sound level meter's lanes (meter_lanes.h) work with: the
// coefficients of the peak detector's interpolation, of the weighting
// filters and of the time weighting in groups of eight samples, and the
// figures the lanes keep one per lane.
#include <array>

constexpr unsigned meterGroup = 8;  // samples a group, one a lane

// The peak detector's interpolation weights, halfWidth each side, as sums
// and differences around the middle (the kernel is symmetric: the
// three-quarter point's weights are the quarter point's in reverse).
struct FoldedKernel {
  static constexpr int halfWidth = 12;
  std::array<double, halfWidth> quarterSum, quarterDifference, middle;
};

// A filter of up to eight states over a group of eight samples at once:
// output k of the group is the sum over the states of outState[i][k] times
// state i at the group's start and over the inputs of outInput[j][k] times
// input j; state m after the group likewise from stateState[i][m] and
// stateInput[j][m]. The states from used on are 0 whatever the input (no
// state and no input reaches them), so that their terms may be left out.
struct GroupFilter {
  static constexpr unsigned states = 8;
  double outState[states][meterGroup], outInput[meterGroup][meterGroup];
  double stateState[states][states], stateInput[meterGroup][states];
  unsigned used = states;
};

struct WeightingGroups {
  GroupFilter a, c;
};

// An exponential average over a group: the new value after sample k is
// keepPowers[k] times the value before the group plus the sum over j <= k
// of share times keep^(k - j) times square j, summed in three doubling steps
// (keep, keep^2, keep^4).
struct GroupAverage {
  double share, keep, keep2, keep4;
  double keepPowers[meterGroup];
};

struct AverageGroups {
  GroupAverage fast, slow;
};

// Figures kept per lane (each lane's own sums and extremes): the A, C and Z
// energies, the largest F and S and the smallest settled F value.
struct LaneFigures {
  double energy[3][meterGroup];
  double fastMax[meterGroup], slowMax[meterGroup], fastMin[meterGroup];
};

struct LaneTotals {
  LaneFigures total, period;
};

// Where a run of groups lies, in samples since the start: the first group's
// start, the end of the samples that count, the period's start and where
// the F average has settled.
struct GroupSpan {
  double first, end, periodFrom, settledFrom;
};

// The A and C weightings (level_weighting.h) and the F and S averages
// (time_weighting.h) at a rate, in groups.
WeightingGroups weightingGroups(double sampleRate);
AverageGroups averageGroups(double sampleRate);
