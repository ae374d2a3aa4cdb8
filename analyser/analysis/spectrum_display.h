#pragma once
// The spectrum curve, the compare curve and the Max/Avg readout.
#include <cstdint>

// The measured curve (drawn by XOR, so a second draw removes it) or the
// compare curve.
void drawSpectrumCurve(bool compare);
void updateSpectrumDisplay(std::int16_t n);
// Empties the Max/Avg readout field above the plot.
void clearReadout();
// Column of a frequency on the logarithmic axis, relative to the plot's left
// edge (0 at the lowest axis frequency, truncated).
int frequencyColumn(double frequency);
