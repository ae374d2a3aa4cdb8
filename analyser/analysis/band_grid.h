#pragma once
// The frequency axis and the band grid.

// Recomputes lineSpacing, lowestBandCentre, bandCount and the band centres
// from firstBand up, from setup.sampleRate, blockSize and bandsPerDecade.
// firstBand itself is left as it is.
void buildFrequencyAxis();
