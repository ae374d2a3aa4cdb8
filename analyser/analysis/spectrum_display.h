#pragma once
// The spectrum curve, the compare curve and the Max/Avg readout.
#include <cstdint>

void drawSpectrumCurve(std::int16_t mode);
// n blocks are already in averagedPower: n = 0 starts a new cycle from
// bandPower, otherwise bandPower joins the mean with weight 1 / (n + 1).
void accumulateAverage(std::int16_t n);
// The new block joins the average (accumulateAverage), the readout and the
// curve show the average so far.
void updateSpectrumDisplay(std::int16_t n);
// Empties the Max/Avg readout field above the plot.
void clearReadout();
// Column of a frequency on the logarithmic axis, relative to the plot's left
// edge (0 at the lowest axis frequency, truncated).
int frequencyColumn(double frequency);
