#pragma once
// From the block in sampleBuffer to band powers.
#include <cstdint>

#include "analyser/analysis/fft.h"
#include "analyser/analysis/window_scale.h"

// windowAndScale with setup.windowType, fft, aggregateBands: afterwards
// spectrum.bandPower holds the band powers of the block just acquired.
void computeSpectrum();
