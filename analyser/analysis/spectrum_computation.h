#pragma once
// From the block in sampleBuffer to band powers.
#include <cstdint>

void windowAndScale(std::int16_t windowType);
void fft();
void computeSpectrum();
