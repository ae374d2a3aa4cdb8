#pragma once
// The frequency axis, the band grid, line powers into bands and averaging.
#include <cstdint>

void buildFrequencyAxis();
double linePower(std::int16_t i);
void aggregateBands();
void accumulateAverage(std::int16_t n);
