#include "analyser/analysis/spectrum_computation.h"

#include "analyser/analyser_setup.h"
#include "analyser/analysis/band_aggregation.h"

void computeSpectrum() {
  windowAndScale(setup.windowType);
  fft();
  aggregateBands();
}
