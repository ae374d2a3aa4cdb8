#pragma once
// The value a band of the spectrum on screen has in a data file.
#include <cstdint>

// Autopower (resultType 0): dB, relative to full scale or to 1 V when
// calibrated, divided by the reference while the Reference bit is set.
// Impedance (resultType 1): Ohm, from the averaged and the reference power.
double spectrumBandValue(std::int16_t band);
