/*
 * Folds each new block into a running mean per band, so earlier blocks need not be kept.
 */
#include "analyser/analysis/band_averaging.h"

#include "analyser/spectrum_data.h"

void accumulateAverage(std::int16_t n) {
  for (int k = spectrum.firstBand; k < spectrum.bandCount; ++k) {
    if (n == 0) {
      spectrum.averagedPower[k] = spectrum.bandPower[k];
    } else {
      // Mean 4 after n = 1, new power 8: (4 * 1 + 8) / 2 = 6.
      spectrum.averagedPower[k] = (spectrum.averagedPower[k] * n + spectrum.bandPower[k]) / (n + 1);
    }
  }
}
