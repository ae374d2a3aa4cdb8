#include "analyser/analysis/spectrum_computation.h"

#include "analyser/analyser_setup.h"
#include "analyser/analysis/band_aggregation.h"
#include "analyser/analysis/fft.h"
#include "analyser/analysis/line_powers.h"
#include "analyser/analysis/sample_value.h"
#include "analyser/analysis/window_scale.h"
#include "analyser/spectrum_data.h"
#include "soundcard/sample_buffers.h"
#include "soundcard/sound_card_config.h"

namespace {

// The line powers of the block being aggregated.
double linePowers[maxFftPoints / 2];

BandGrid currentGrid() {
  return {spectrum.lineSpacing, setup.bandsPerDecade, spectrum.firstBand, spectrum.bandCount,
          spectrum.bandCentre};
}

void aggregateCurrentBands() {
  const unsigned lines = setup.blockSize / 2;
  if (lines > maxFftPoints / 2) return;
  computeLinePowers(fftRe, fftIm, lines, linePowers);
  aggregateBands(linePowers, lines, currentGrid(), soundCard.powerFloor, spectrum.bandPower);
}

}  // namespace

void computeSpectrum() {
  const unsigned n = setup.blockSize;
  windowAndScale(sampleBuffer, cardSampleFormat(), static_cast<WindowType>(setup.windowType), n,
                 fftRe, fftIm);
  fft(fftRe, fftIm, n);
  aggregateCurrentBands();
}

void accumulateAverage(std::int16_t n) {
  averageBands(spectrum.bandPower, currentGrid(), n, spectrum.averagedPower);
}
