#include "analyser/analysis/spectrum_computation.h"

#include <array>
#include <bit>
#include <utility>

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

// The transform's plan of the block size 2^k: its tables depend on the size
// alone, so each is made once, when the first block of that size comes, and
// never changes afterwards.
template <unsigned k>
const FftPlan& planOfSize() {
  static const FftPlan plan(1u << k);
  return plan;
}

template <unsigned... k>
constexpr auto planTable(std::integer_sequence<unsigned, k...>) {
  return std::array<const FftPlan& (*)(), sizeof...(k)>{planOfSize<k>...};
}

// Slot k holds the plan of 2^k points. The plan itself refuses any size
// that is no transform size (one point, slot 0's, among them), naming it.
constexpr auto plans =
    planTable(std::make_integer_sequence<unsigned, std::bit_width(maxFftPoints)>());

const FftPlan& planFor(unsigned n) {
  if (!std::has_single_bit(n) || n > maxFftPoints) {
    const FftPlan refused(n);
  }
  return plans[std::countr_zero(n)]();
}

BandGrid currentGrid() {
  return {spectrum.lineSpacing, setup.bandsPerDecade, spectrum.firstBand, spectrum.bandCount,
          spectrum.bandCentre};
}

void aggregateCurrentBands(BandEdgeCache& edges) {
  const unsigned lines = setup.blockSize / 2;
  if (lines > maxFftPoints / 2) return;
  double linePowers[maxFftPoints / 2];
  computeLinePowers(fftRe, fftIm, lines, linePowers);
  aggregateBands(linePowers, lines, currentGrid(), soundCard.powerFloor, spectrum.bandPower, edges);
}

}  // namespace

void computeSpectrum(BandEdgeCache& edges) {
  const unsigned n = setup.blockSize;
  windowAndScale(sampleBuffer, cardSampleFormat(), static_cast<WindowType>(setup.windowType), n,
                 fftRe, fftIm);
  planFor(n).transformReal(fftRe, fftIm);
  aggregateCurrentBands(edges);
}

void accumulateAverage(std::int16_t n) {
  averageBands(spectrum.bandPower, currentGrid(), n, spectrum.averagedPower);
}
