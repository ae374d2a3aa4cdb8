#include "korshow/band_sums.h"

#include <cmath>

#include "analyser/analysis/band_grid.h"

namespace {

constexpr int thirdsPerDecade = 10;

// The wide band of a file band at grid index m of bandsPerDecade: the grid
// index (at 10 per decade) of the wide band whose edges hold it. Whole
// numbers, so that a band centred on an edge falls into the upper band
// whatever the rounding of its frequency in the file.
int wideBandOf(int m, int bandsPerDecade, int thirdsPerWideBand) {
  const long twiceOver =
      2L * m * thirdsPerDecade + static_cast<long>(thirdsPerWideBand) * bandsPerDecade;
  const long width = 2L * thirdsPerWideBand * bandsPerDecade;
  const long k = twiceOver >= 0 ? twiceOver / width : -((width - 1 - twiceOver) / width);
  return static_cast<int>(k) * thirdsPerWideBand;
}

}  // namespace

void showBandSums(ShownFile& file, long fraction) {
  const bool keep = fraction == 0 || file.impedance || file.octaveFraction <= fraction;
  file.shownFraction = keep ? 0 : fraction;
  file.bandCount = 0;
  if (keep) {
    file.bandCount = file.ownCount;
    for (int k = 0; k < file.ownCount; ++k) {
      file.frequency[k] = file.ownFrequency[k];
      file.value[k] = file.ownValue[k];
    }
    return;
  }
  const int bandsPerDecade = static_cast<int>(file.octaveFraction * 10 / 3);
  const int thirds = fraction == 1 ? 3 : 1;
  double power = 0.0;
  int current = 0;
  for (int k = 0; k < file.ownCount; ++k) {
    const int m = static_cast<int>(std::lround(bandsPerDecade * std::log10(file.ownFrequency[k])));
    const int wide = wideBandOf(m, bandsPerDecade, thirds);
    const double bandPower = std::pow(10.0, file.ownValue[k] / 10.0);
    if (file.bandCount > 0 && wide == current) {
      power += bandPower;
      continue;
    }
    if (file.bandCount > 0) file.value[file.bandCount - 1] = 10.0 * std::log10(power);
    current = wide;
    file.frequency[file.bandCount++] = bandCentreOf(wide, thirdsPerDecade);
    power = bandPower;
  }
  if (file.bandCount > 0) file.value[file.bandCount - 1] = 10.0 * std::log10(power);
}
