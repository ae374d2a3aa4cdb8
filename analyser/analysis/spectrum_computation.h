#pragma once
// From the block in sampleBuffer to band powers and into the average: the
// analysis of one block with the analyser's own records.
#include <cstdint>

// The window step with setup.windowType and the card's sample format, the
// transform of setup.blockSize points in fftRe/fftIm, their line powers and
// the band sums on the current grid: afterwards spectrum.bandPower holds the
// band powers of the block just acquired (each at least soundCard.powerFloor).
void computeSpectrum();
// n blocks are already in spectrum.averagedPower: n = 0 starts a new cycle
// from spectrum.bandPower, otherwise bandPower joins the mean with weight
// 1 / (n + 1).
void accumulateAverage(std::int16_t n);
