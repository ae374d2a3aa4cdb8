#include "analyser/analysis/band_aggregation.h"

#include <algorithm>
#include <cmath>

#include "analyser/analyser_setup.h"
#include "analyser/analysis/fft_tables.h"
#include "analyser/analysis/line_powers.h"
#include "analyser/spectrum_data.h"
#include "soundcard/sample_buffers.h"
#include "soundcard/sound_card_config.h"

namespace {

// The lines of the largest transform.
constexpr int maxLines = maxFftPoints / 2;

// The line powers of the block being aggregated.
double power[maxLines];

// One band on its way: the edge lines' terms first, then the lines between
// its edge lines, next to end - 1, added one at a time in ascending order.
struct BandSum {
  int band = -1;
  int next = 0;
  int end = 0;
  double p = 0.0;
};

// The band from fl to fu Hz: a band inside one line takes the share of it that
// its width covers; otherwise the edge lines count with the part of their
// interval inside the band and the lines between them whole.
BandSum startBand(int band, double fl, double fu, double df, int lastLine) {
  int lo = static_cast<int>(std::floor(fl / df + 0.5));
  if (lo < 0) lo = 0;
  if (lo > lastLine) lo = lastLine;
  int hi = static_cast<int>(std::ceil(fu / df - 0.5));
  if (hi > lastLine) hi = lastLine;
  if (hi == lo) return {band, 0, 0, power[lo] * (fu - fl) / df};
  return {band, lo + 1, std::max(hi, lo + 1),
          power[lo] * ((lo + 0.5) - fl / df) + power[hi] * ((fu / df - hi) + 0.5)};
}

// Bands in flight side by side, so that their chains of additions overlap in
// time; each band still adds its own lines in ascending order, exactly as
// band after band would. A band that is done hands its slot to the next one.
constexpr int slotCount = 8;

struct Slots {
  BandSum slot[slotCount];
  int nextBand = 0;  // bands from nextBand down to firstBand are waiting
};

void finish(const BandSum& sum) {
  const double p = sum.p;
  spectrum.bandPower[sum.band] = p < soundCard.powerFloor ? soundCard.powerFloor : p;
}

// Puts the next waiting band with lines left to add into the slot (bands
// without any are finished on the way), or leaves the slot empty.
void refill(BandSum& slot, Slots& s, double h, double df, int lastLine) {
  slot = BandSum{};
  while (s.nextBand >= spectrum.firstBand) {
    const int band = s.nextBand--;
    const double centre = spectrum.bandCentre[band];
    const BandSum sum = startBand(band, centre / h, centre * h, df, lastLine);
    if (sum.next < sum.end) {
      slot = sum;
      return;
    }
    finish(sum);
  }
}

// The number of lines every occupied slot still has to add, at least; 0 when
// all are empty.
int commonLines(const Slots& s) {
  int common = 0;
  for (const BandSum& b : s.slot) {
    if (b.band < 0) continue;
    const int left = b.end - b.next;
    common = common == 0 ? left : std::min(common, left);
  }
  return common;
}

// Adds common lines to every slot. An empty slot adds lines 0, 1, ... to a
// sum nobody reads, which keeps the loop free of tests.
void addLines(Slots& s, int common) {
  double p[slotCount];
  const double* from[slotCount];
#pragma GCC unroll 8
  for (int k = 0; k < slotCount; ++k) {
    p[k] = s.slot[k].p;
    from[k] = power + (s.slot[k].band < 0 ? 0 : s.slot[k].next);
  }
  for (int t = 0; t < common; ++t) {
#pragma GCC unroll 8
    for (int k = 0; k < slotCount; ++k) p[k] = p[k] + from[k][t];
  }
  for (int k = 0; k < slotCount; ++k) {
    s.slot[k].p = p[k];
    s.slot[k].next += common;
  }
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
  if (lastLine < 0 || lastLine >= maxLines || setup.bandsPerDecade <= 0 || !(df > 0.0)) return;
  computeLinePowers(static_cast<unsigned>(lastLine + 1), power);
  const double h = std::pow(10.0, 0.5 / setup.bandsPerDecade);
  // From the top down: the widest bands start first.
  Slots s;
  s.nextBand = spectrum.bandCount - 1;
  for (BandSum& slot : s.slot) refill(slot, s, h, df, lastLine);
  for (int common = commonLines(s); common > 0; common = commonLines(s)) {
    addLines(s, common);
    for (BandSum& slot : s.slot) {
      if (slot.band < 0 || slot.next < slot.end) continue;
      finish(slot);
      refill(slot, s, h, df, lastLine);
    }
  }
}
