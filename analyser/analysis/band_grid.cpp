/*
 * Lays a logarithmic band grid over the transform's lines: the line spacing fixes the lowest grid
 * index, which in turn fixes the centres and how many fit up to Nyquist.
 */
#include "analyser/analysis/band_grid.h"

#include <cmath>

#include "analyser/analyser_setup.h"
#include "analyser/spectrum_data.h"

namespace {

// The grid index of band 0: the band whose width (centre times r - 1) is half
// a line spacing, but never a band centred below 10^0.9 Hz.
int lowestGridIndex(double lineSpacing, int bandsPerDecade) {
  const double b = bandsPerDecade;
  const double r = std::pow(10.0, 1.0 / b);
  // 44100 Hz over 4096 points gives 10.77 Hz; at b = 10 that is floor(13.18) = 13, centred at
  // 19.95 Hz.
  int m = static_cast<int>(std::floor(b * std::log10(0.5 * lineSpacing / (r - 1.0))));
  if (std::pow(10.0, m / b) < std::pow(10.0, 0.9)) m = 9 * bandsPerDecade / 10;
  return m;
}

}  // namespace

double bandCentreOf(int k, int bandsPerDecade) {
  return std::pow(10.0, static_cast<double>(k) / bandsPerDecade);
}

void buildFrequencyAxis() {
  const int b = setup.bandsPerDecade;
  // Returning here keeps the previous axis and avoids dividing by zero.
  if (b <= 0 || setup.blockSize == 0) return;
  spectrum.lineSpacing = static_cast<double>(setup.sampleRate) / setup.blockSize;
  const int m = lowestGridIndex(spectrum.lineSpacing, b);
  spectrum.lowestBandCentre = bandCentreOf(m, b);
  const double nyquist = setup.sampleRate / 2.0;
  // The + 1 counts band 0: in the same example floor(30.43) + 1 = 31 bands, the last at 19953 Hz.
  int count = static_cast<int>(std::floor(b * std::log10(nyquist / spectrum.lowestBandCentre))) + 1;
  if (count > maxBands) count = maxBands;
  if (count < 0) count = 0;
  spectrum.bandCount = static_cast<std::int16_t>(count);
  for (int k = spectrum.firstBand; k < count; ++k) spectrum.bandCentre[k] = bandCentreOf(m + k, b);
}
