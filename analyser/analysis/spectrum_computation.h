#pragma once
// From the block in sampleBuffer to band powers and into the average: the
// analysis of one block with the analyser's own records.
#include <cstdint>

#include "analyser/analysis/band_aggregation.h"

// The window step with setup.windowType and the card's sample format, the
// transform of setup.blockSize points in fftRe/fftIm, their line powers and
// the band sums on the current grid: afterwards spectrum.bandPower holds the
// band powers of the block just acquired (each at least soundCard.powerFloor).
// The bands' edges come through the caller's cache.
void computeSpectrum(BandEdgeCache& edges);
// The block's spectrum.bandPower folded into spectrum.averagedPower on the
// current grid (averageBands), n blocks being already in it.
void accumulateAverage(std::int16_t n);
