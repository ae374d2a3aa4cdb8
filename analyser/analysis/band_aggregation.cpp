#include "analyser/analysis/band_aggregation.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// One band on its way: the edge lines' terms first, then the lines between
// its edge lines, next to end - 1, added one at a time in ascending order.
struct BandSum {
  int band = -1;
  int next = 0;
  int end = 0;
  double p = 0.0;
};

BandEdges bandEdges(double fl, double fu, double df, int lastLine) {
  int lo = static_cast<int>(std::floor(fl / df + 0.5));
  if (lo < 0) lo = 0;
  if (lo > lastLine) lo = lastLine;
  int hi = static_cast<int>(std::ceil(fu / df - 0.5));
  if (hi > lastLine) hi = lastLine;
  if (hi == lo) return {lo, hi, fu - fl, 0.0, 0.0};
  return {lo, hi, 0.0, (lo + 0.5) - fl / df, (fu / df - hi) + 0.5};
}

// A band inside one line takes the share of it that its width covers;
// otherwise the edge lines count with the part of their interval inside the
// band and the lines between them whole.
BandSum startBand(const double* power, int band, const BandEdges& e, double df) {
  if (e.hi == e.lo) return {band, 0, 0, power[e.lo] * e.width / df};
  return {band, e.lo + 1, std::max(e.hi, e.lo + 1),
          power[e.lo] * e.lowPart + power[e.hi] * e.highPart};
}

// Bands in flight side by side, so that their chains of additions overlap in
// time; each band still adds its own lines in ascending order, exactly as
// band after band would. A band that is done hands its slot to the next one.
constexpr int slotCount = 8;

// What every band reads and where it goes.
struct Aggregation {
  const double* power;
  int lastLine;
  double df;
  double h;  // a band's upper edge over its centre
  int firstBand;
  const double* centre;
  double floor;
  double* bandPower;
  const BandEdges* edges = nullptr;  // by band
};

bool sameBits(double a, double b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

const BandEdges* edgesFor(const Aggregation& a, int bandCount, BandEdgeCache& kept) {
  const auto bands = static_cast<std::size_t>(bandCount);
  const bool same =
      sameBits(kept.df, a.df) && sameBits(kept.h, a.h) && kept.lastLine == a.lastLine &&
      kept.firstBand == a.firstBand && kept.bandCount == bandCount &&
      std::memcmp(kept.centre.data() + a.firstBand, a.centre + a.firstBand,
                  sizeof(double) * (bands - static_cast<std::size_t>(a.firstBand))) == 0;
  if (!same) {
    kept = {a.df, a.h, a.lastLine, a.firstBand, bandCount, {}, {}};
    kept.centre.assign(bands, 0.0);
    kept.edges.assign(bands, BandEdges{});
    for (int band = a.firstBand; band < bandCount; ++band) {
      kept.centre[band] = a.centre[band];
      kept.edges[band] = bandEdges(a.centre[band] / a.h, a.centre[band] * a.h, a.df, a.lastLine);
    }
  }
  return kept.edges.data();
}

struct Slots {
  BandSum slot[slotCount];
  int nextBand = 0;  // bands from nextBand down to firstBand are waiting
};

void finish(const BandSum& sum, const Aggregation& a) {
  const double p = sum.p;
  a.bandPower[sum.band] = p < a.floor ? a.floor : p;
}

// Puts the next waiting band with lines left to add into the slot (bands
// without any are finished on the way), or leaves the slot empty.
void refill(BandSum& slot, Slots& s, const Aggregation& a) {
  slot = BandSum{};
  while (s.nextBand >= a.firstBand) {
    const int band = s.nextBand--;
    const BandSum sum = startBand(a.power, band, a.edges[band], a.df);
    if (sum.next < sum.end) {
      slot = sum;
      return;
    }
    finish(sum, a);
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
void addLines(Slots& s, int common, const double* power) {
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

void aggregateBands(const double* linePower, unsigned lineCount, const BandGrid& grid, double floor,
                    double* bandPower, BandEdgeCache& edges) {
  const double df = grid.lineSpacing;
  if (lineCount == 0 || grid.bandsPerDecade <= 0 || !(df > 0.0)) return;
  Aggregation a{linePower,
                static_cast<int>(lineCount) - 1,
                df,
                std::pow(10.0, 0.5 / grid.bandsPerDecade),
                grid.firstBand,
                grid.centre,
                floor,
                bandPower};
  if (grid.bandCount <= grid.firstBand) return;
  a.edges = edgesFor(a, grid.bandCount, edges);
  // From the top down: the widest bands start first.
  Slots s;
  s.nextBand = grid.bandCount - 1;
  for (BandSum& slot : s.slot) refill(slot, s, a);
  for (int common = commonLines(s); common > 0; common = commonLines(s)) {
    addLines(s, common, a.power);
    for (BandSum& slot : s.slot) {
      if (slot.band < 0 || slot.next < slot.end) continue;
      finish(slot, a);
      refill(slot, s, a);
    }
  }
}

void averageBands(const double* bandPower, const BandGrid& grid, std::int16_t n,
                  double* averagedPower) {
  for (int k = grid.firstBand; k < grid.bandCount; ++k) {
    if (n == 0) {
      averagedPower[k] = bandPower[k];
    } else {
      averagedPower[k] = (averagedPower[k] * n + bandPower[k]) / (n + 1);
    }
  }
}
