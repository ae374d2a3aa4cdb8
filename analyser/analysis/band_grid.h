#pragma once
// The frequency axis and the band grid.

// The bands as the band sums read them.
struct BandGrid {
  double lineSpacing = 0.0;  // Hz from one line of the transform to the next
  int bandsPerDecade = 0;
  int firstBand = 0;  // the bands below it are left alone
  int bandCount = 0;
  const double* centre = nullptr;  // Hz, for firstBand <= k < bandCount
};

// The centre of grid index k at bandsPerDecade bands per decade:
// 10^(k / bandsPerDecade) Hz, one power of ten per centre so that every
// decade value (1000 Hz) is exact. Band k reaches from index k - 1/2 to
// k + 1/2: bandCentreOf(2k - 1, 2 * bandsPerDecade) and
// bandCentreOf(2k + 1, 2 * bandsPerDecade).
double bandCentreOf(int k, int bandsPerDecade);

// Recomputes lineSpacing, lowestBandCentre, bandCount and the band centres
// from firstBand up, from setup.sampleRate, blockSize and bandsPerDecade.
// firstBand itself is left as it is.
void buildFrequencyAxis();
