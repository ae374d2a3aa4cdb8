#pragma once
// From the block in sampleBuffer to band powers: the analysis of one block
// with the analyser's own records.

// The window step with setup.windowType and the card's sample format, the
// transform of setup.blockSize points in fftRe/fftIm, their line powers and
// the band sums on the current grid: afterwards spectrum.bandPower holds the
// band powers of the block just acquired (each at least soundCard.powerFloor).
void computeSpectrum();
