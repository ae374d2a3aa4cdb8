#include "analyser/analysis/band_aggregation.h"

#include <algorithm>
#include <cmath>

#include "analyser/analysis/spectrum_data.h"
#include "analyser/shell/analyzer_setup.h"
#include "soundcard/sample_buffers.h"
#include "soundcard/sound_card_config.h"

namespace {

// One band on its way: the edge lines' terms first, then the lines between
// its edge lines, next to end - 1, added one at a time in ascending order.
struct BandSum {
  int next = 0;
  int end = 0;
  double p = 0.0;
};

// The band from fl to fu Hz: a band inside one line takes the share of it that
// its width covers; otherwise the edge lines count with the part of their
// interval inside the band and the lines between them whole.
BandSum startBand(double fl, double fu, double df, int lastLine) {
  int lo = static_cast<int>(std::floor(fl / df + 0.5));
  if (lo < 0) lo = 0;
  if (lo > lastLine) lo = lastLine;
  int hi = static_cast<int>(std::ceil(fu / df - 0.5));
  if (hi > lastLine) hi = lastLine;
  if (hi == lo) return {0, 0, linePower(static_cast<std::int16_t>(lo)) * (fu - fl) / df};
  return {lo + 1, hi,
          linePower(static_cast<std::int16_t>(lo)) * ((lo + 0.5) - fl / df) +
              linePower(static_cast<std::int16_t>(hi)) * ((fu / df - hi) + 0.5)};
}

void addLines(BandSum& band, int from) {
  for (int i = from; i < band.end; ++i) band.p = band.p + linePower(static_cast<std::int16_t>(i));
}

// Four bands' lines added side by side, so that their four chains of
// additions overlap in time; each band still adds its own lines in ascending
// order, exactly as band after band would.
void addLinesSideBySide(BandSum (&bands)[4]) {
  int common = bands[0].end - bands[0].next;
  for (const BandSum& band : bands) common = std::min(common, band.end - band.next);
  double p0 = bands[0].p, p1 = bands[1].p, p2 = bands[2].p, p3 = bands[3].p;
  for (int t = 0; t < common; ++t) {
    p0 = p0 + linePower(static_cast<std::int16_t>(bands[0].next + t));
    p1 = p1 + linePower(static_cast<std::int16_t>(bands[1].next + t));
    p2 = p2 + linePower(static_cast<std::int16_t>(bands[2].next + t));
    p3 = p3 + linePower(static_cast<std::int16_t>(bands[3].next + t));
  }
  bands[0].p = p0, bands[1].p = p1, bands[2].p = p2, bands[3].p = p3;
  for (BandSum& band : bands) addLines(band, band.next + common);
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
  // Groups of four from the top down: the wide bands side by side, a short
  // group, if any, among the narrow ones at the bottom.
  for (int top = spectrum.bandCount; top > spectrum.firstBand; top -= 4) {
    const int first = std::max(static_cast<int>(spectrum.firstBand), top - 4);
    const int count = top - first;
    BandSum bands[4];
    for (int b = 0; b < count; ++b) {
      const double centre = spectrum.bandCentre[first + b];
      bands[b] = startBand(centre / h, centre * h, df, lastLine);
    }
    addLinesSideBySide(bands);
    for (int b = 0; b < count; ++b) {
      const double p = bands[b].p;
      spectrum.bandPower[first + b] = p < soundCard.powerFloor ? soundCard.powerFloor : p;
    }
  }
}
