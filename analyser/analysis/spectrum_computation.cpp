#include "analyser/analysis/spectrum_computation.h"

#include <algorithm>
#include <bit>
#include <iterator>
#include <memory>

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

// The transform's plan of each block size 2^k, in slot k, made when the
// first block of that size comes; the plan itself refuses any other size.
const FftPlan& planFor(unsigned n) {
  static std::unique_ptr<FftPlan> plans[std::bit_width(maxFftPoints)];
  const auto slot = std::min<std::size_t>(std::countr_zero(n), std::size(plans) - 1);
  auto& plan = plans[slot];
  if (!plan || plan->points() != n) plan = std::make_unique<FftPlan>(n);
  return *plan;
}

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
  planFor(n).transform(fftRe, fftIm);
  aggregateCurrentBands();
}

void accumulateAverage(std::int16_t n) {
  averageBands(spectrum.bandPower, currentGrid(), n, spectrum.averagedPower);
}
