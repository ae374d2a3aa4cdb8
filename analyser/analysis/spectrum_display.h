#pragma once
// The spectrum curve, the compare curve and the Max/Avg readout.
#include <cstdint>

// The measured curve (drawn by XOR, so a second draw removes it) or the
// compare curve.
void drawSpectrumCurve(bool compare);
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
