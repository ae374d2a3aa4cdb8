#include "korshow/band_sums.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "analyser/analysis/band_grid.h"

namespace {

constexpr int thirdsPerDecade = 10;

// Where the bands lie in log frequency, in whole units of 1 / (20 · B)
// decade for a file of B bands per decade: file band m reaches from
// 10 · (2m - 1) to 10 · (2m + 1), the wide band k of w thirds from
// B · (2k - w) to B · (2k + w). Whole numbers, so that a band centred on an
// edge splits into exact halves whatever the rounding of its frequency in
// the file.
struct Span {
  long low = 0;
  long high = 0;
};

Span fileSpan(int m) {
  return {10L * (2L * m - 1), 10L * (2L * m + 1)};
}

Span wideSpan(int k, int thirds, int bandsPerDecade) {
  return {static_cast<long>(bandsPerDecade) * (2L * k - thirds),
          static_cast<long>(bandsPerDecade) * (2L * k + thirds)};
}

long overlap(const Span& a, const Span& b) {
  return std::max(0L, std::min(a.high, b.high) - std::max(a.low, b.low));
}

long floorDivision(long a, long b) {
  return a >= 0 ? a / b : -((b - 1 - a) / b);
}

// The wide band (a multiple of thirds) that holds the point at in units.
int wideBandAt(long at, int thirds, int bandsPerDecade) {
  const long width = 2L * thirds * bandsPerDecade;
  return static_cast<int>(floorDivision(at + static_cast<long>(thirds) * bandsPerDecade, width)) *
         thirds;
}

struct FileBand {
  int m;
  double power;
};

// The file's bands on its grid, rising; a line that does not rise above the
// one before is not a band of the grid and is passed by.
std::vector<FileBand> fileBands(const ShownFile& file, int bandsPerDecade) {
  std::vector<FileBand> bands;
  for (int k = 0; k < file.ownCount; ++k) {
    const int m = static_cast<int>(std::lround(bandsPerDecade * std::log10(file.ownFrequency[k])));
    if (!bands.empty() && m <= bands.back().m) continue;
    bands.push_back({m, std::pow(10.0, file.ownValue[k] / 10.0)});
  }
  return bands;
}

// The power of wide band k from the file's bands, each with the share of
// its width that lies inside; false when the bands do not cover it wholly.
bool widePower(const std::vector<FileBand>& bands, const Span& wide, double& power) {
  constexpr double fileWidth = 20.0;
  long covered = 0;
  double sum = 0.0;
  for (const FileBand& band : bands) {
    const long inside = overlap(fileSpan(band.m), wide);
    covered += inside;
    sum += band.power * (inside / fileWidth);
  }
  power = sum;
  return covered == wide.high - wide.low;
}

void keepOwnBands(ShownFile& file) {
  file.shownFraction = 0;
  file.bandCount = file.ownCount;
  std::copy(file.ownFrequency, file.ownFrequency + file.ownCount, file.frequency);
  std::copy(file.ownValue, file.ownValue + file.ownCount, file.value);
}

}  // namespace

void showBandSums(ShownFile& file, long fraction) {
  if (fraction == 0 || file.impedance || file.octaveFraction <= fraction) {
    keepOwnBands(file);
    return;
  }
  file.shownFraction = fraction;
  file.bandCount = 0;
  const int bandsPerDecade = static_cast<int>(file.octaveFraction * 10 / 3);
  const int thirds = fraction == 1 ? 3 : 1;
  const std::vector<FileBand> bands = fileBands(file, bandsPerDecade);
  if (bands.empty()) return;
  const int first = wideBandAt(fileSpan(bands.front().m).low, thirds, bandsPerDecade);
  const int last = wideBandAt(fileSpan(bands.back().m).high - 1, thirds, bandsPerDecade);
  for (int k = first; k <= last && file.bandCount < maxBands; k += thirds) {
    double power = 0.0;
    if (!widePower(bands, wideSpan(k, thirds, bandsPerDecade), power)) continue;
    file.frequency[file.bandCount] = bandCentreOf(k, thirdsPerDecade);
    file.value[file.bandCount] = 10.0 * std::log10(power);
    ++file.bandCount;
  }
}
