#pragma once
// The ranges the amplitude adjuster may give an axis: a whole number (4 to
// 7) of divisions of one listed step; one key adds or removes a division.
#include <cstdint>

// The values per division the amplitude adjuster may use.
struct StepList {
  const std::int16_t* steps;
  int last;
  bool logAxis;
};

StepList stepListOf(std::int16_t yAxisLog);

// The new range (yMax - yMin) for a key that widens or narrows the axis, or
// 0 when the key does nothing. Limits that no key of the adjuster could have
// produced are first moved to the nearest range it can reach.
int amplitudeRangeAfterKey(const StepList& list, int yMax, int yMin, bool wider);
