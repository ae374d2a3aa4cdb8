#pragma once
// The code of the sound level meter's lanes, built for each target by
// meter_lanes_target.h (see meter_lanes.h). Everything here is internal to
// the file that includes it, which has included the headers below before
// it chose its target: the compiler keeps vector comparisons in lanes only
// in code written under the target, so no helper may come from elsewhere.
#include "analyser/analysis/meter_coefficients.h"

// The helpers are always inlined and the lane functions take and return no
// vectors: none crosses a call, whatever the plain build's ABI says about
// passing one.
#pragma GCC diagnostic ignored "-Wpsabi"

namespace {

constexpr unsigned laneCount = 8;
constexpr int halfWidth = FoldedKernel::halfWidth;

// The eight lanes in parts as wide as the target's registers (the includer
// defines KOR_METER_PART_LANES: 8 for AVX-512, else 2): the compiler keeps
// a vector in its registers, comparisons and choices too, only at a width
// the target has.
#ifndef KOR_METER_PART_LANES
#define KOR_METER_PART_LANES 2
#endif
constexpr unsigned partLanes = KOR_METER_PART_LANES;
constexpr unsigned parts = laneCount / partLanes;
using Part = double __attribute__((vector_size(8 * partLanes)));
using PartMask = long long __attribute__((vector_size(8 * partLanes)));

struct MeterLanes {
  Part part[parts];
  double operator[](unsigned i) const { return part[i / partLanes][i % partLanes]; }
};
struct LaneMask {
  PartMask part[parts];
};

#define KOR_LANEWISE(result, expression)                                                 \
  result r;                                                                              \
  _Pragma("GCC unroll 8") for (unsigned k = 0; k < parts; ++k) r.part[k] = (expression); \
  return r

[[gnu::always_inline]] inline MeterLanes lanesOf(double x) {
  KOR_LANEWISE(MeterLanes, Part{} + x);
}
[[gnu::always_inline]] inline MeterLanes operator+(MeterLanes a, MeterLanes b) {
  KOR_LANEWISE(MeterLanes, a.part[k] + b.part[k]);
}
[[gnu::always_inline]] inline MeterLanes operator-(MeterLanes a, MeterLanes b) {
  KOR_LANEWISE(MeterLanes, a.part[k] - b.part[k]);
}
[[gnu::always_inline]] inline MeterLanes operator*(MeterLanes a, MeterLanes b) {
  KOR_LANEWISE(MeterLanes, a.part[k] * b.part[k]);
}
[[gnu::always_inline]] inline MeterLanes operator/(MeterLanes a, MeterLanes b) {
  KOR_LANEWISE(MeterLanes, a.part[k] / b.part[k]);
}
[[gnu::always_inline]] inline MeterLanes operator-(MeterLanes a) {
  KOR_LANEWISE(MeterLanes, -a.part[k]);
}
[[gnu::always_inline]] inline MeterLanes operator*(double x, MeterLanes a) {
  KOR_LANEWISE(MeterLanes, x * a.part[k]);
}
[[gnu::always_inline]] inline MeterLanes operator*(MeterLanes a, double x) {
  KOR_LANEWISE(MeterLanes, a.part[k] * x);
}
[[gnu::always_inline]] inline MeterLanes operator+(MeterLanes a, double x) {
  KOR_LANEWISE(MeterLanes, a.part[k] + x);
}
[[gnu::always_inline]] inline MeterLanes& operator+=(MeterLanes& a, MeterLanes b) {
  return a = a + b;
}
[[gnu::always_inline]] inline MeterLanes& operator*=(MeterLanes& a, MeterLanes b) {
  return a = a * b;
}
[[gnu::always_inline]] inline LaneMask operator<(MeterLanes a, MeterLanes b) {
  KOR_LANEWISE(LaneMask, a.part[k] < b.part[k]);
}
[[gnu::always_inline]] inline LaneMask operator>(MeterLanes a, MeterLanes b) {
  KOR_LANEWISE(LaneMask, a.part[k] > b.part[k]);
}
[[gnu::always_inline]] inline LaneMask operator<(MeterLanes a, double x) {
  KOR_LANEWISE(LaneMask, a.part[k] < x);
}
[[gnu::always_inline]] inline LaneMask operator>=(MeterLanes a, double x) {
  KOR_LANEWISE(LaneMask, a.part[k] >= x);
}
// Lane by lane a where the mask is set, else b.
[[gnu::always_inline]] inline MeterLanes pick(LaneMask m, MeterLanes a, MeterLanes b) {
  KOR_LANEWISE(MeterLanes, m.part[k] ? a.part[k] : b.part[k]);
}
#undef KOR_LANEWISE

[[gnu::always_inline]] inline MeterLanes loadLanes(const double* from) {
  MeterLanes v;
  __builtin_memcpy(&v, from, sizeof v);
  return v;
}

[[gnu::always_inline]] inline void storeLanes(double* to, MeterLanes v) {
  __builtin_memcpy(to, &v, sizeof v);
}

[[gnu::always_inline]] inline MeterLanes laneMagnitude(MeterLanes v) {
  return pick(v < 0.0, -v, v);
}

// 0 to 7.
[[gnu::always_inline]] inline MeterLanes laneIndices() {
  MeterLanes v;
#pragma GCC unroll 8
  for (unsigned k = 0; k < parts; ++k)
#pragma GCC unroll 8
    for (unsigned l = 0; l < partLanes; ++l) v.part[k][l] = static_cast<double>(k * partLanes + l);
  return v;
}

// Lane i in every lane.
template <unsigned i>
[[gnu::always_inline]] inline MeterLanes laneEverywhere(MeterLanes v) {
  constexpr long long l = i % partLanes;
#if defined(__clang__)
  // Clang has no shuffle by a mask vector: the lane copied into each.
  Part p;
  for (unsigned j = 0; j < partLanes; ++j) p[j] = v.part[i / partLanes][l];
#else
  PartMask same;
#pragma GCC unroll 8
  for (unsigned j = 0; j < partLanes; ++j) same[j] = l;
  const Part p = __builtin_shuffle(v.part[i / partLanes], same);
#endif
  MeterLanes r;
#pragma GCC unroll 8
  for (unsigned k = 0; k < parts; ++k) r.part[k] = p;
  return r;
}

// Each lane from the one d below it, the lowest d lanes 0.
template <unsigned d>
[[gnu::always_inline]] inline MeterLanes shiftedUp(MeterLanes v) {
#if defined(__clang__)
  // Clang has no shuffle by a mask vector: the lanes moved through memory.
  constexpr bool oneShuffle = false;
#else
  constexpr bool oneShuffle = parts == 1;
#endif
  if constexpr (oneShuffle) {
#if !defined(__clang__)
    constexpr long long z = laneCount;  // a lane of the second operand, 0
    return MeterLanes{__builtin_shuffle(
        v.part[0], Part{},
        PartMask{0 >= d ? 0 - d : z, 1 >= d ? 1 - d : z, 2 >= d ? 2 - d : z, 3 >= d ? 3 - d : z,
                 4 >= d ? 4 - d : z, 5 >= d ? 5 - d : z, 6 >= d ? 6 - d : z, 7 >= d ? 7 - d : z})};
#endif
  } else {
    double lanes[laneCount], shifted[laneCount] = {};
    storeLanes(lanes, v);
#pragma GCC unroll 8
    for (unsigned l = d; l < laneCount; ++l) shifted[l] = lanes[l - d];
    return loadLanes(shifted);
  }
}

[[gnu::always_inline]] inline double largestLane(MeterLanes v) {
  double largest = v[0];
#pragma GCC unroll 8
  for (unsigned i = 1; i < laneCount; ++i) largest = v[i] > largest ? v[i] : largest;
  return largest;
}

// The quarter, middle and three-quarter points after each of count
// positions from x on (the eights past count too): each point from the
// halfWidth samples each side, folded around the middle, summed in the
// same order in every lane.
void interpolateInLanes(const double* x, unsigned count, const FoldedKernel& k, double* quarter,
                        double* middle, double* threeQuarters) {
  for (unsigned at = 0; at < count; at += laneCount) {
    const double* here = x + at;
    MeterLanes sums = {}, differences = {}, middles = {};
#pragma GCC unroll 12
    for (int t = 0; t < halfWidth; ++t) {
      const MeterLanes early = loadLanes(here - (halfWidth - 1) + t);
      const MeterLanes late = loadLanes(here + halfWidth - t);
      const MeterLanes sum = early + late;
      sums += k.quarterSum[t] * sum;
      differences += k.quarterDifference[t] * (early - late);
      middles += k.middle[t] * sum;
    }
    storeLanes(quarter + at, sums + differences);
    storeLanes(middle + at, middles);
    storeLanes(threeQuarters + at, sums - differences);
  }
}

// The peak of each of count pairs from x on (the eights past count too)
// and the largest of the count: the largest magnitude of the pair's first
// sample and its three points and the next sample, refined by the parabola
// through it and its neighbours (a quarter step beyond the pair at either
// end) where it is a top. Points are indexed from the position before the
// first pair's.
double pairPeaksInLanes(const double* x, unsigned count, const double* quarter,
                        const double* middle, const double* threeQuarters, double* peaks) {
  MeterLanes largest = {};
  for (unsigned at = 0; at < count; at += laneCount) {
    const MeterLanes v[7] = {loadLanes(threeQuarters + at),     loadLanes(x + at),
                             loadLanes(quarter + at + 1),       loadLanes(middle + at + 1),
                             loadLanes(threeQuarters + at + 1), loadLanes(x + at + 1),
                             loadLanes(quarter + at + 2)};
    // The first largest magnitude of points 1 to 5, and its neighbours.
    MeterLanes a = v[0], b = v[1], c = v[2], top = laneMagnitude(v[1]);
    // (Each choice compares anew: a comparison kept in a variable is not
    // kept in lanes by the compiler.)
#pragma GCC unroll 4
    for (int i = 2; i <= 5; ++i) {
      const MeterLanes m = laneMagnitude(v[i]);
      a = pick(m > top, v[i - 1], a);
      b = pick(m > top, v[i], b);
      c = pick(m > top, v[i + 1], c);
      top = pick(m > top, m, top);
    }
    const MeterLanes sign = pick(b < 0.0, lanesOf(-1.0), lanesOf(1.0));
    a *= sign;
    b *= sign;
    c *= sign;
    // The parabola's top where b is a top of it.
    const MeterLanes curve = a - 2 * b + c;
    const MeterLanes offset = 0.5 * (a - c) / curve;
    const MeterLanes refined = b - 0.25 * (a - c) * offset;
    MeterLanes peak = pick(curve < 0.0, refined, b);
    peak = pick(b < a, b, peak);
    peak = pick(b < c, b, peak);
    storeLanes(peaks + at, peak);
    const MeterLanes counted = pick(
        laneIndices() + static_cast<double>(at) < static_cast<double>(count), peak, MeterLanes{});
    largest = pick(counted > largest, counted, largest);
  }
  return largestLane(largest);
}

// The state terms of a group filter in lanes: state i everywhere times its
// row of coefficients, summed as a tree (pairs, then pairs of pairs), so
// that the states that wait on the group before pass few sums. The terms
// of the states from used on, which are 0, are left out: a sum with 0 is
// the other term, so the tree's sums are those of all eight.
template <int i>
[[gnu::always_inline]] inline MeterLanes stateTerm(
    const double (&rows)[GroupFilter::states][laneCount], MeterLanes state) {
  return loadLanes(rows[i]) * laneEverywhere<i>(state);
}

// The terms of states from to to + count (a power of two) in a tree; used
// is past from.
template <int from, int count, int used>
[[gnu::always_inline]] inline MeterLanes stateTree(
    const double (&rows)[GroupFilter::states][laneCount], MeterLanes state) {
  if constexpr (count == 1) {
    return stateTerm<from>(rows, state);
  } else {
    constexpr int half = count / 2;
    const MeterLanes low = stateTree<from, half, used>(rows, state);
    if constexpr (from + half >= used)
      return low;
    else
      return low + stateTree<from + half, half, used>(rows, state);
  }
}

template <int used>
[[gnu::always_inline]] inline MeterLanes stateTerms(
    const double (&rows)[GroupFilter::states][laneCount], MeterLanes state) {
  return stateTree<0, GroupFilter::states, used>(rows, state);
}

// The input terms, the even and the odd inputs' apart, then together.
[[gnu::always_inline]] inline MeterLanes inputTerms(const double (&rows)[meterGroup][laneCount],
                                                    const double* x) {
  MeterLanes even = loadLanes(rows[0]) * x[0], odd = loadLanes(rows[1]) * x[1];
#pragma GCC unroll 8
  for (unsigned j = 2; j < meterGroup; j += 2) {
    even += loadLanes(rows[j]) * x[j];
    odd += loadLanes(rows[j + 1]) * x[j + 1];
  }
  return even + odd;
}

// The outputs of one group of the filter and its state after it.
template <int used>
[[gnu::always_inline]] inline MeterLanes filterGroup(const GroupFilter& f, MeterLanes& state,
                                                     const double* x) {
  const MeterLanes out = stateTerms<used>(f.outState, state) + inputTerms(f.outInput, x);
  state = stateTerms<used>(f.stateState, state) + inputTerms(f.stateInput, x);
  return out;
}

template <int usedA, int usedC>
[[gnu::always_inline]] inline void weighGroups(const WeightingGroups& w, double* states,
                                               const double* x, unsigned groups, double* a,
                                               double* c) {
  MeterLanes stateA = loadLanes(states), stateC = loadLanes(states + laneCount);
  for (unsigned g = 0; g < groups; ++g) {
    const double* in = x + g * laneCount;
    storeLanes(a + g * laneCount, filterGroup<usedA>(w.a, stateA, in));
    storeLanes(c + g * laneCount, filterGroup<usedC>(w.c, stateC, in));
  }
  storeLanes(states, stateA);
  storeLanes(states + laneCount, stateC);
}

// The A and the C weighting of groups of x, from their states (A's, then
// C's, eight each) on, which are left as after the last group. The A
// filter has three sections and a first-order one, the C filter two and a
// first-order one: they are worked with the states they use.
void weighInLanes(const WeightingGroups& w, double* states, const double* x, unsigned groups,
                  double* a, double* c) {
  if (w.a.used <= 7 && w.c.used <= 5)
    weighGroups<7, 5>(w, states, x, groups, a, c);
  else
    weighGroups<GroupFilter::states, GroupFilter::states>(w, states, x, groups, a, c);
}

// The largest magnitude of count samples.
double largestMagnitudeInLanes(const double* x, unsigned count) {
  MeterLanes largest = {};
  unsigned at = 0;
  for (; at + laneCount <= count; at += laneCount) {
    const MeterLanes m = laneMagnitude(loadLanes(x + at));
    largest = pick(m > largest, m, largest);
  }
  double rest = largestLane(largest);
  for (; at < count; ++at) {
    const double m = x[at] < 0 ? -x[at] : x[at];
    rest = m > rest ? m : rest;
  }
  return rest;
}

// count of the card's 16-bit samples (little-endian) on the full-scale
// scale: sample / 32768, which the product by its inverse is exactly.
void fullScaleOf16BitInLanes(const unsigned char* bytes, unsigned count, double* x) {
  using PartWords = short __attribute__((vector_size(2 * partLanes)));
  using PartInts = int __attribute__((vector_size(4 * partLanes)));
  unsigned at = 0;
  if constexpr (__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__) {
    for (; at + laneCount <= count; at += laneCount) {
      MeterLanes v;
#pragma GCC unroll 8
      for (unsigned k = 0; k < parts; ++k) {
        PartWords w;
        __builtin_memcpy(&w, bytes + 2 * (at + k * partLanes), sizeof w);
        // Widened to ints first: the conversions the target has.
        v.part[k] =
            __builtin_convertvector(__builtin_convertvector(w, PartInts), Part) * (1.0 / 32768);
      }
      storeLanes(x + at, v);
    }
  }
  for (; at < count; ++at) {
    const auto word = static_cast<unsigned short>(bytes[2 * at] | bytes[2 * at + 1] << 8);
    x[at] = static_cast<short>(word) * (1.0 / 32768);
  }
}

// One group of an exponential average of squares, from value on, which is
// left as after the group's last sample.
[[gnu::always_inline]] inline MeterLanes averageGroup(const GroupAverage& g, double& value,
                                                      MeterLanes squares) {
  MeterLanes v = g.share * squares;
  v += g.keep * shiftedUp<1>(v);
  v += g.keep2 * shiftedUp<2>(v);
  v += g.keep4 * shiftedUp<4>(v);
  v += loadLanes(g.keepPowers) * value;
  value = v[laneCount - 1];
  return v;
}

// Groups of the time weighting and the figures: the F and S averages from
// averages (F, S) on, left as after the last group, their values into fast
// and slow; the energies and extremes of the samples that count into the
// lanes of totals, those of the period's samples into its period part.
// Where every sample counts (inside), the lanes' choices by the span are
// left out: each would choose the sample's own figure.
template <bool inside>
[[gnu::always_inline]] inline void figureGroups(const AverageGroups& t, double* averages,
                                                const double* x, const double* a, const double* c,
                                                unsigned groups, const GroupSpan& span,
                                                LaneTotals& totals, double* fast, double* slow) {
  const MeterLanes none = lanesOf(__builtin_inf());
  // The lanes' figures in registers over the groups.
  MeterLanes allEnergy[3], periodEnergy[3];
  for (int e = 0; e < 3; ++e) {
    allEnergy[e] = loadLanes(totals.total.energy[e]);
    periodEnergy[e] = loadLanes(totals.period.energy[e]);
  }
  MeterLanes allFastMax = loadLanes(totals.total.fastMax),
             periodFastMax = loadLanes(totals.period.fastMax),
             allSlowMax = loadLanes(totals.total.slowMax),
             periodSlowMax = loadLanes(totals.period.slowMax),
             allFastMin = loadLanes(totals.total.fastMin),
             periodFastMin = loadLanes(totals.period.fastMin);
  double fastValue = averages[0], slowValue = averages[1];
  for (unsigned g = 0; g < groups; ++g) {
    const unsigned at = g * laneCount;
    const MeterLanes sampleA = loadLanes(a + at), sampleC = loadLanes(c + at),
                     sampleZ = loadLanes(x + at);
    const MeterLanes squares[3] = {sampleA * sampleA, sampleC * sampleC, sampleZ * sampleZ};
    const MeterLanes f = averageGroup(t.fast, fastValue, squares[0]);
    const MeterLanes s = averageGroup(t.slow, slowValue, squares[0]);
    storeLanes(fast + at, f);
    storeLanes(slow + at, s);
    MeterLanes counted = f, inPeriod = f, countedSlow = s, slowInPeriod = s, settled = f,
               settledInPeriod = f;
    if constexpr (inside) {
      for (int e = 0; e < 3; ++e) {
        allEnergy[e] += squares[e];
        periodEnergy[e] += squares[e];
      }
    } else {
      const MeterLanes n = laneIndices() + (span.first + at);
      for (int e = 0; e < 3; ++e) {
        allEnergy[e] += pick(n < span.end, squares[e], MeterLanes{});
        periodEnergy[e] +=
            pick(n < span.end, pick(n >= span.periodFrom, squares[e], MeterLanes{}), MeterLanes{});
      }
      counted = pick(n < span.end, f, MeterLanes{});
      inPeriod = pick(n >= span.periodFrom, counted, MeterLanes{});
      countedSlow = pick(n < span.end, s, MeterLanes{});
      slowInPeriod = pick(n >= span.periodFrom, countedSlow, MeterLanes{});
      settled = pick(n < span.end, pick(n >= span.settledFrom, f, none), none);
      settledInPeriod = pick(n >= span.periodFrom, settled, none);
    }
    allFastMax = pick(counted > allFastMax, counted, allFastMax);
    periodFastMax = pick(inPeriod > periodFastMax, inPeriod, periodFastMax);
    allSlowMax = pick(countedSlow > allSlowMax, countedSlow, allSlowMax);
    periodSlowMax = pick(slowInPeriod > periodSlowMax, slowInPeriod, periodSlowMax);
    allFastMin = pick(settled < allFastMin, settled, allFastMin);
    periodFastMin = pick(settledInPeriod < periodFastMin, settledInPeriod, periodFastMin);
  }
  for (int e = 0; e < 3; ++e) {
    storeLanes(totals.total.energy[e], allEnergy[e]);
    storeLanes(totals.period.energy[e], periodEnergy[e]);
  }
  storeLanes(totals.total.fastMax, allFastMax);
  storeLanes(totals.period.fastMax, periodFastMax);
  storeLanes(totals.total.slowMax, allSlowMax);
  storeLanes(totals.period.slowMax, periodSlowMax);
  storeLanes(totals.total.fastMin, allFastMin);
  storeLanes(totals.period.fastMin, periodFastMin);
  averages[0] = fastValue;
  averages[1] = slowValue;
}

// Every sample of the groups counts where they begin in the period, after
// the settling, and end by the span's end.
void figuresInLanes(const AverageGroups& t, double* averages, const double* x, const double* a,
                    const double* c, unsigned groups, const GroupSpan& span, LaneTotals& totals,
                    double* fast, double* slow) {
  const bool inside = span.first >= span.periodFrom && span.first >= span.settledFrom &&
                      span.first + groups * laneCount <= span.end;
  if (inside)
    figureGroups<true>(t, averages, x, a, c, groups, span, totals, fast, slow);
  else
    figureGroups<false>(t, averages, x, a, c, groups, span, totals, fast, slow);
}

}  // namespace
