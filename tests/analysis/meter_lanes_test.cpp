/*
 * Runs each vector build of the meter lanes that the processor offers beside the plain build on
 * the same input, and requires the same bits from both. One test takes the peak path, where
 * interpolated points feed the search for pair peaks. The other takes the level path, where
 * weighted samples feed the averages and totals. Both inputs come from fixed seeds, so a mismatch
 * can be repeated, and both tests skip where no vector build is available.
 */
#include "analyser/analysis/meter_lanes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "analyser/analysis/meter_coefficients.h"
#include "analyser/analysis/true_peak.h"
#include "analyser/analysis/vector_lanes.h"

namespace {

// What one build of the lanes makes of a signal: every point and peak.
struct LaneResults {
  std::vector<double> quarter, middle, threeQuarters, peaks;
  double largest = 0;
};

LaneResults runLanes(const MeterLaneCode& code, const std::vector<double>& x, unsigned count) {
  // The weights are arbitrary but the same on every call: the builds are compared with each other,
  // not with a true interpolation.
  const FoldedKernel kernel = [] {
    FoldedKernel k{};
    for (int t = 0; t < FoldedKernel::halfWidth; ++t) {
      k.quarterSum[t] = std::sin(0.3 * t + 0.1);
      k.quarterDifference[t] = std::cos(0.7 * t);
      k.middle[t] = 1.0 / (t + 1.5);
    }
    return k;
  }();
  // Room for the rounding up to whole eights: a count of 13 gives 16 + 2 = 18 points, within the
  // 29 allocated here.
  const unsigned points = count + 16;
  LaneResults r{std::vector<double>(points), std::vector<double>(points),
                std::vector<double>(points), std::vector<double>(count + 8)};
  // The samples skipped here leave the kernel a past to reach back into, so x must hold more than
  // count values.
  const double* first = x.data() + 2 * FoldedKernel::halfWidth;
  // Starts one sample before the first pair, so point 0 belongs to the sample ahead of it.
  code.interpolate(first - 1, (count + 7) / 8 * 8 + 2, kernel, r.quarter.data(), r.middle.data(),
                   r.threeQuarters.data());
  // Reads the three point arrays, so it has to follow the interpolation.
  r.largest = code.pairPeaks(first, count, r.quarter.data(), r.middle.data(),
                             r.threeQuarters.data(), r.peaks.data());
  return r;
}

// The builds of the lanes this processor can run beside the plain one.
std::vector<const MeterLaneCode*> laneBuildsHere() {
  std::vector<const MeterLaneCode*> builds;
  if (wideVectorLanesAvailable()) builds.push_back(&wideMeterLanes());
  if (vectorLanesAvailable()) builds.push_back(&avx2MeterLanes());
  return builds;
}

// Stricter than ==: 0.0 and -0.0 differ here, while a NaN equals one of the same bits.
bool sameBits(double a, double b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

// The AVX-512 and AVX2 builds and the plain one give every point and every
// peak bit for bit alike, for counts that do and do not fill the last eight.
TEST(MeterLanes, WideAndPlainBuildsAgreeBitForBit) {
  if (laneBuildsHere().empty()) GTEST_SKIP() << "no lanes in this build or processor";
  std::vector<double> x(InterSamplePeak::stretch + 64);
  unsigned seed = 11;
  for (double& v : x) {
    // Unsigned arithmetic wraps, so the sequence is well defined.
    seed = seed * 1103515245u + 12345u;
    v = std::sin(0.9 * (&v - x.data())) * 0.6 + static_cast<double>(seed >> 16) / 65536.0 - 0.5;
  }
  for (const MeterLaneCode* build : laneBuildsHere()) {
    for (unsigned count : {1u, 7u, 8u, 13u, InterSamplePeak::stretch}) {
      const LaneResults built = runLanes(*build, x, count);
      const LaneResults plain = runLanes(plainMeterLanes(), x, count);
      // The same rounding as in runLanes, so points computed beyond count are compared too.
      const unsigned points = (count + 7) / 8 * 8 + 2;
      for (unsigned i = 0; i < points; ++i) {
        EXPECT_TRUE(sameBits(built.quarter[i], plain.quarter[i])) << count << " point " << i;
        EXPECT_TRUE(sameBits(built.middle[i], plain.middle[i])) << count << " point " << i;
        EXPECT_TRUE(sameBits(built.threeQuarters[i], plain.threeQuarters[i]))
            << count << " point " << i;
      }
      for (unsigned i = 0; i < count; ++i)
        EXPECT_TRUE(sameBits(built.peaks[i], plain.peaks[i])) << count << " pair " << i;
      EXPECT_TRUE(sameBits(built.largest, plain.largest)) << count;
      // Guards against builds that agree only because they found nothing.
      EXPECT_GT(plain.largest, 0.5) << count;
    }
  }
}

// The weightings and the time weighting over groups, with a span that ends
// inside the last group and a period and the settling that begin inside
// others: the two builds agree in every output, state and lane figure.
TEST(MeterLanes, WideAndPlainWeighAndAverageAlike) {
  if (laneBuildsHere().empty()) GTEST_SKIP() << "no lanes in this build or processor";
  constexpr unsigned groups = 12, n = groups * meterGroup;
  std::vector<double> x(n);
  unsigned seed = 5;
  for (double& v : x) {
    seed = seed * 1103515245u + 12345u;
    v = static_cast<double>(seed >> 16) / 32768.0 - 1.0;
  }
  const WeightingGroups w = weightingGroups(44100);
  const AverageGroups t = averageGroups(44100);
  struct Run {
    std::vector<double> a = std::vector<double>(n), c = std::vector<double>(n),
                        fast = std::vector<double>(n), slow = std::vector<double>(n);
    double states[2 * GroupFilter::states] = {};
    // Two different starting values, so that averages taken in exchange would show.
    double averages[2] = {0.01, 0.02};
    LaneTotals totals{};
  };
  auto run = [&](const MeterLaneCode& code) {
    Run r;
    // The zeros of totals{} would leave a minimum of mean squares nowhere to fall, so both sets
    // start far above any level of this input.
    for (double& m : r.totals.total.fastMin) m = 1e9;
    for (double& m : r.totals.period.fastMin) m = 1e9;
    // Fills a and c, which the figures below take as input.
    code.weigh(w, r.states, x.data(), groups, r.a.data(), r.c.data());
    code.figures(t, r.averages, x.data(), r.a.data(), r.c.data(), groups,
                 GroupSpan{16, 16 + n - 3, 16 + 21, 16 + 45}, r.totals, r.fast.data(),
                 r.slow.data());
    return r;
  };
  const Run plain = run(plainMeterLanes());
  for (const MeterLaneCode* build : laneBuildsHere()) {
    const Run built = run(*build);
    for (unsigned i = 0; i < n; ++i) {
      EXPECT_TRUE(sameBits(built.a[i], plain.a[i])) << i;
      EXPECT_TRUE(sameBits(built.c[i], plain.c[i])) << i;
      EXPECT_TRUE(sameBits(built.fast[i], plain.fast[i])) << i;
      EXPECT_TRUE(sameBits(built.slow[i], plain.slow[i])) << i;
    }
    for (unsigned i = 0; i < 2 * GroupFilter::states; ++i)
      EXPECT_TRUE(sameBits(built.states[i], plain.states[i])) << i;
    for (unsigned i = 0; i < 2; ++i) EXPECT_TRUE(sameBits(built.averages[i], plain.averages[i]));
    // Compares the totals as raw bytes, so a field added to LaneTotals is covered at once, but
    // padding would count as well.
    EXPECT_EQ(std::memcmp(&built.totals, &plain.totals, sizeof built.totals), 0);
  }
  // Agreement alone would also hold for an untouched period: these two show that it gathered
  // energy and lowered a minimum from 1e9.
  EXPECT_GT(plain.totals.period.energy[2][0], 0.0);
  EXPECT_LT(plain.totals.period.fastMin[0], 1e9);
}

}  // namespace
