#pragma once
// The frequency axis, the band grid, line powers into bands and averaging.
#include <cstdint>

#include "analyser/analysis/band_aggregation.h"
#include "analyser/analysis/band_averaging.h"

// Recomputes lineSpacing, lowestBandCentre, bandCount and the band centres
// from firstBand up, from setup.sampleRate, blockSize and bandsPerDecade.
// firstBand itself is left as it is.
void buildFrequencyAxis();
