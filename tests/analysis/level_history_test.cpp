#include "analyser/analysis/level_history.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>
#include <vector>

namespace {

constexpr double rate = 8000;

std::vector<std::uint8_t> sixteenBit(const std::vector<double>& x) {
  std::vector<std::uint8_t> bytes(2 * x.size());
  for (std::size_t i = 0; i < x.size(); ++i) {
    const auto s = static_cast<std::int16_t>(std::lround(x[i] * 32767));
    std::memcpy(&bytes[2 * i], &s, 2);
  }
  return bytes;
}

// A tone for the first 1.5 s, then silence with one short burst at 2.999 s,
// just before the end of the third period.
std::vector<double> signal() {
  std::vector<double> x(static_cast<std::size_t>(4.3 * rate), 0.0);
  for (std::size_t i = 0; i < x.size(); ++i) {
    const double t = i / rate;
    if (t < 1.5) x[i] = 0.5 * std::sin(2 * std::numbers::pi * 500 * t);
    if (i >= static_cast<std::size_t>(2.999 * rate) &&
        i < static_cast<std::size_t>(2.999 * rate) + 4)
      x[i] = 0.9;
  }
  return x;
}

// The history in blocks of n; block k's band power in band 3 is k + 1.
std::vector<LevelPeriod> history(unsigned n) {
  const std::vector<double> x = signal();
  const std::vector<std::uint8_t> bytes = sixteenBit(x);
  LevelHistory h(rate, static_cast<std::uint64_t>(rate), 3, 4);
  std::vector<LevelPeriod> rows;
  double bands[maxBands] = {};
  for (std::size_t at = 0, k = 0; at < x.size(); at += n, ++k) {
    const unsigned count = static_cast<unsigned>(std::min<std::size_t>(n, x.size() - at));
    h.measureBlock(bytes.data() + 2 * at, SampleFormat::signed16, count);
    bands[3] = static_cast<double>(k + 1);
    h.addBandPowers(count == n ? bands : nullptr);
    rows.insert(rows.end(), h.completed().begin(), h.completed().end());
    h.clearCompleted();
  }
  h.finish();
  rows.insert(rows.end(), h.completed().begin(), h.completed().end());
  return rows;
}

// The meter's rows do not depend on the blocks: periods end at their own
// samples, and the C peak of a burst at a period's end stays in that period.
TEST(LevelHistory, PeriodsFollowTheSamplesNotTheBlocks) {
  const std::vector<LevelPeriod> small = history(1000), large = history(3000);
  ASSERT_EQ(small.size(), 5u);
  ASSERT_EQ(large.size(), 5u);
  const double ends[] = {1, 2, 3, 4, 4.3};
  for (std::size_t p = 0; p < 5; ++p) {
    EXPECT_DOUBLE_EQ(small[p].endSeconds, ends[p]);
    EXPECT_DOUBLE_EQ(large[p].endSeconds, ends[p]);
    EXPECT_EQ(small[p].levels.samples, large[p].levels.samples);
    EXPECT_EQ(small[p].levels.zEnergy, large[p].levels.zEnergy);
    EXPECT_EQ(small[p].levels.afMax, large[p].levels.afMax);
    EXPECT_EQ(small[p].levels.cPeak, large[p].levels.cPeak) << p;
  }
  EXPECT_EQ(small[4].levels.samples, static_cast<std::uint64_t>(0.3 * rate));
  // The burst's peak (0.9 and the C filter's overshoot) in the third period,
  // none of it in the fourth.
  EXPECT_GT(small[2].levels.cPeak, 0.8);
  EXPECT_LT(small[3].levels.cPeak, 0.2);
}

// Band powers count into each period by the samples of the block in it; a
// block without band powers (the last, shorter one) adds none.
TEST(LevelHistory, BandPowersWeightedBySamplesInThePeriod) {
  const std::vector<LevelPeriod> rows = history(3000);
  // Period 1: samples 0..7999 = block 1 (3000), block 2 (3000), block 3 (2000).
  EXPECT_DOUBLE_EQ(rows[0].bandPower(3), (1 * 3000.0 + 2 * 3000.0 + 3 * 2000.0) / 8000);
  // Period 2: block 3 (1000), block 4 (3000), block 5 (3000), block 6 (1000).
  EXPECT_DOUBLE_EQ(rows[1].bandPower(3),
                   (3 * 1000.0 + 4 * 3000.0 + 5 * 3000.0 + 6 * 1000.0) / 8000);
  // The last period: block 11 (1000 of 3000) and block 12 (1400, not analysed).
  EXPECT_EQ(rows[4].bandSamples, 1000u);
  EXPECT_DOUBLE_EQ(rows[4].bandPower(3), 11.0);
  EXPECT_DOUBLE_EQ(rows[4].bandPower(2), 0.0);  // outside the grid given
}

}  // namespace
