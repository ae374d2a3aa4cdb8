#include "analyser/analysis/band_aggregation.h"

#include <cmath>

#include "analyser/analysis/spectrum_data.h"
#include "analyser/shell/analyzer_setup.h"
#include "soundcard/sample_buffers.h"
#include "soundcard/sound_card_config.h"

namespace {

// The power of the band from fl to fu Hz whose edges lie in lines lo and hi:
// a band inside one line takes the share its width covers; otherwise the edge
// lines count with the part of their interval inside the band and the lines
// between them whole.
double bandSum(int lo, int hi, double fl, double fu, double df) {
  if (hi == lo) return linePower(static_cast<std::int16_t>(lo)) * (fu - fl) / df;
  double p = linePower(static_cast<std::int16_t>(lo)) * ((lo + 0.5) - fl / df) +
             linePower(static_cast<std::int16_t>(hi)) * ((fu / df - hi) + 0.5);
  for (int i = lo + 1; i <= hi - 1; ++i) p = p + linePower(static_cast<std::int16_t>(i));
  return p;
}

}  // namespace

double linePower(std::int16_t i) {
  const double re = fftRe[i];
  const double im = fftIm[i];
  return re * re + im * im;
}

void aggregateBands() {
  const double df = spectrum.lineSpacing;
  const int lastLine = setup.blockSize / 2 - 1;
  if (lastLine < 0 || setup.bandsPerDecade <= 0 || !(df > 0.0)) return;
  const double h = std::pow(10.0, 0.5 / setup.bandsPerDecade);
  for (int k = spectrum.firstBand; k < spectrum.bandCount; ++k) {
    const double fl = spectrum.bandCentre[k] / h;
    const double fu = spectrum.bandCentre[k] * h;
    int lo = static_cast<int>(std::floor(fl / df + 0.5));
    if (lo < 0) lo = 0;
    if (lo > lastLine) lo = lastLine;
    int hi = static_cast<int>(std::ceil(fu / df - 0.5));
    if (hi > lastLine) hi = lastLine;
    double p = bandSum(lo, hi, fl, fu, df);
    if (p < soundCard.powerFloor) p = soundCard.powerFloor;
    spectrum.bandPower[k] = p;
  }
}
