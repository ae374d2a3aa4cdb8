#include "analyser/analysis/amplitude_steps.h"

#include <cstdlib>

#include "analyser/analysis/plot_mapping.h"

namespace {

constexpr std::int16_t linearSteps[] = {1, 2, 5, 10, 20, 50, 100, 200, 500};
constexpr std::int16_t logSteps[] = {5, 10, 20};

// The divisions of the limits and the index of their step; false when the
// range is not a whole number of divisions of a listed step.
bool findDivisionStep(const StepList& list, int range, int divisions, int& index) {
  if (divisions < 1) return false;
  const int perDivision = range / divisions;
  for (index = 0; index <= list.last; ++index) {
    if (list.steps[index] == perDivision) return true;
  }
  return false;
}

// The range of 4 to 7 divisions of a listed step closest to range; of two
// equally close the smaller.
int nearestReachableRange(const StepList& list, int range) {
  int best = list.steps[0] * 4;
  for (int i = 0; i <= list.last; ++i) {
    for (int d = 4; d <= 7; ++d) {
      const int candidate = list.steps[i] * d;
      if (std::abs(candidate - range) < std::abs(best - range)) best = candidate;
    }
  }
  return best;
}

// One division more, or at 7 divisions 4 of the next larger step; 0 at the
// end of the list.
int widerRange(const StepList& list, int divisions, int index) {
  if (divisions < 7) return list.steps[index] * (divisions + 1);
  if (index < list.last) return list.steps[index + 1] * 4;
  return 0;
}

// One division less, or at 4 divisions 7 of the next smaller step; 0 at the
// start of the list.
int narrowerRange(const StepList& list, int divisions, int index) {
  if (divisions > 4) return list.steps[index] * (divisions - 1);
  if (index > 0) return list.steps[index - 1] * 7;
  return 0;
}

}  // namespace

StepList stepListOf(std::int16_t yAxisLog) {
  if (yAxisLog) return {logSteps, 2, true};
  return {linearSteps, 8, false};
}

int amplitudeRangeAfterKey(const StepList& list, int yMax, int yMin, bool wider) {
  const auto range = static_cast<std::int16_t>(yMax - yMin);
  const int divisions = yDivisionsOf(yMax, yMin, list.logAxis);
  int index = 0;
  if (!findDivisionStep(list, range, divisions, index)) {
    return nearestReachableRange(list, range);
  }
  return wider ? widerRange(list, divisions, index) : narrowerRange(list, divisions, index);
}
