#pragma once
// The spectrum curve, the compare curve and the Max/Avg readout, from the
// analyser's records: the bands, the setup's axis and the input's volts.
#include <cstdint>

// The measured curve (drawn by XOR, so a second draw removes it) or the
// compare curve.
void drawSpectrumCurve(bool compare);
// The new block joins the average (accumulateAverage), the readout and the
// curve show the average so far.
void updateSpectrumDisplay(std::int16_t n);
// Empties the Max/Avg readout field above the plot.
void clearReadout();
