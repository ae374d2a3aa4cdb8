#pragma once
// The spectrum curve, the compare curve and the Max/Avg readout.
#include <cstdint>

void drawSpectrumCurve(std::int16_t mode);
void updateSpectrumDisplay(std::int16_t n);
