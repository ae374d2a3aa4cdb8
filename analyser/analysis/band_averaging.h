#pragma once
// The running power average of one averaging cycle.
#include <cstdint>

// n blocks are already in averagedPower: n = 0 starts a new cycle from
// bandPower, otherwise bandPower joins the mean with weight 1 / (n + 1).
void accumulateAverage(std::int16_t n);
