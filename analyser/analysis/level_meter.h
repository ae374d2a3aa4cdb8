#pragma once
// The input level meter beside the plot: the block's extremes, the overload
// test and the bar.
#include <cstdint>

struct SampleExtremes {
  std::int16_t smallest;
  std::int16_t largest;
};

// Extremes of samples 1 .. count - 1 (sample 0 is left out).
SampleExtremes findSampleExtremes(int count);
// 1 when the block reached either end of the sample format.
std::int16_t isOverloaded(const SampleExtremes& extremes);
// Screen row of a sample value on the meter: 204 for 0, 35 for 32767.
int meterRow(std::int16_t value);
// Erases the meter and draws the bar from largest to smallest.
void drawLevelBar(const SampleExtremes& extremes);
