#include "analyser/analysis/band_aggregation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "analyser/analyser_setup.h"
#include "analyser/analysis/line_powers.h"
#include "analyser/spectrum_data.h"
#include "soundcard/sound_card_config.h"
#include "tests/analysis/analysis_buffers.h"

namespace {

// The band sums of the lines in re_/im_ on the grid useGrid built, into
// spectrum.bandPower with the card's power floor.
class BandAggregationTest : public AnalysisTest {
 protected:
  static BandGrid grid() {
    return {spectrum.lineSpacing, setup.bandsPerDecade, spectrum.firstBand, spectrum.bandCount,
            spectrum.bandCentre};
  }
  double power(int i) const { return linePower(re_[i], im_[i]); }
  void aggregate() {
    const unsigned lines = setup.blockSize / 2;
    std::vector<double> powers(lines);
    computeLinePowers(re_.data(), im_.data(), lines, powers.data());
    aggregateBands(powers.data(), lines, grid(), soundCard.powerFloor, spectrum.bandPower, edges_);
  }
  // One cache through every grid a test uses, as block after block.
  BandEdgeCache edges_;
  // Band after band, each adding its lines one at a time from the bottom up:
  // the order whose roundings the aggregation must reproduce.
  std::vector<double> bandsOneByOne() const;
};

std::vector<double> BandAggregationTest::bandsOneByOne() const {
  const double df = spectrum.lineSpacing;
  const int lastLine = setup.blockSize / 2 - 1;
  const double h = std::pow(10.0, 0.5 / setup.bandsPerDecade);
  std::vector<double> bands(spectrum.bandCount, 0.0);
  for (int k = spectrum.firstBand; k < spectrum.bandCount; ++k) {
    const double fl = spectrum.bandCentre[k] / h;
    const double fu = spectrum.bandCentre[k] * h;
    const int lo = std::clamp(static_cast<int>(std::floor(fl / df + 0.5)), 0, lastLine);
    const int hi = std::min(static_cast<int>(std::ceil(fu / df - 0.5)), lastLine);
    double p = power(lo) * (fu - fl) / df;
    if (hi != lo) {
      p = power(lo) * ((lo + 0.5) - fl / df) + power(hi) * ((fu / df - hi) + 0.5);
      for (int i = lo + 1; i < hi; ++i) p = p + power(i);
    }
    bands[k] = std::max(p, soundCard.powerFloor);
  }
  return bands;
}

TEST_F(BandAggregationTest, LinePowerIsTheSquaredMagnitude) {
  EXPECT_EQ(linePower(3.0f, -4.0f), 25.0);
  // Squared in double: in float the product would fall below the normal range.
  const double small = 1e-20f;
  EXPECT_EQ(linePower(1e-20f, 0.0f), small * small);
}

// All lines in one pass give each line's own power bit for bit, also for
// the lines after the last whole group of four.
TEST_F(BandAggregationTest, LinePowersOfAllLinesEqualEachLineAlone) {
  std::mt19937 rng(13);
  std::normal_distribution<float> noise(0.0f, 1.0f);
  for (unsigned i = 0; i < 64; ++i) {
    re_[i] = noise(rng);
    im_[i] = i % 5 == 0 ? 1e-20f : noise(rng);
  }
  for (unsigned count : {1u, 3u, 4u, 7u, 64u}) {
    std::vector<double> powers(count + 1, -1.0);
    computeLinePowers(re_.data(), im_.data(), count, powers.data());
    for (unsigned i = 0; i < count; ++i) {
      const double alone = power(static_cast<int>(i));
      ASSERT_EQ(std::memcmp(&powers[i], &alone, sizeof alone), 0) << count << " line " << i;
    }
    EXPECT_EQ(powers[count], -1.0) << count;
  }
}

// Without lines, bands per decade or line spacing there is nothing to sum:
// the band powers stay as they were.
TEST_F(BandAggregationTest, NothingToSumLeavesTheBandsAlone) {
  const double centre[2] = {100.0, 200.0};
  const double powers[4] = {1.0, 1.0, 1.0, 1.0};
  struct Case {
    unsigned lines;
    BandGrid grid;
  };
  for (const Case c : {Case{0, {10.0, 10, 0, 2, centre}}, Case{4, {10.0, 0, 0, 2, centre}},
                       Case{4, {0.0, 10, 0, 2, centre}}}) {
    double bands[2] = {-1.0, -1.0};
    aggregateBands(powers, c.lines, c.grid, 1e-28, bands, edges_);
    EXPECT_EQ(bands[0], -1.0) << c.lines;
    EXPECT_EQ(bands[1], -1.0) << c.lines;
  }
}

TEST_F(BandAggregationTest, ZeroSpectrumGivesThePowerFloorEverywhere) {
  for (double floor : {1e-28, 1e-14}) {
    soundCard.powerFloor = floor;
    useGrid(11025, 16384, 80);
    std::fill(spectrum.bandPower, spectrum.bandPower + maxBands, -1.0);
    aggregate();
    for (int k = 0; k < spectrum.bandCount; ++k) ASSERT_EQ(spectrum.bandPower[k], floor) << k;
    EXPECT_EQ(spectrum.bandPower[spectrum.bandCount], -1.0);
  }
}

// 44100/1024/80: band 0 (718.2 to 739.2 Hz) lies inside line 17 and takes
// the share of it that its width covers.
TEST_F(BandAggregationTest, NarrowBandTakesItsShareOfOneLine) {
  useGrid(44100, 1024, 80);
  re_[17] = 1.0f;
  aggregate();
  EXPECT_NEAR(spectrum.bandPower[0], 0.487, 0.001);
  const double h = std::pow(10.0, 0.5 / 80);
  EXPECT_DOUBLE_EQ(
      spectrum.bandPower[0],
      (spectrum.bandCentre[0] * h - spectrum.bandCentre[0] / h) / spectrum.lineSpacing);
}

// Only the bands from firstBand on are written.
TEST_F(BandAggregationTest, BandsBelowFirstBandAreLeftAlone) {
  useGrid(44100, 4096, 20);
  for (int k = 0; k < 40; ++k) re_[k] = 1.0f;
  spectrum.firstBand = 3;
  std::fill(spectrum.bandPower, spectrum.bandPower + maxBands, -1.0);
  aggregate();
  for (int k = 0; k < 3; ++k) EXPECT_EQ(spectrum.bandPower[k], -1.0) << k;
  EXPECT_GT(spectrum.bandPower[3], 0.5);
}

// For white noise the bands together hold the power of the lines they cover:
// every line between the lower edge of band 0 and the upper edge of the top
// band counts once, the two outermost lines with the part of their interval
// inside the grid, and the last line (N/2 - 1) also for any part of the top
// band above it.
TEST_F(BandAggregationTest, BandsTogetherHoldThePowerOfTheLinesTheyCover) {
  struct Case {
    unsigned rate;
    unsigned blockSize;
    int bandsPerDecade;
  };
  std::mt19937 rng(5);
  std::normal_distribution<float> noise(0.0f, 1.0f);
  for (const Case c : {Case{44100, 4096, 20}, Case{44100, 1024, 80}, Case{11025, 16384, 80},
                       Case{22050, 2048, 10}}) {
    useGrid(c.rate, c.blockSize, c.bandsPerDecade);
    for (unsigned i = 0; i < c.blockSize; ++i) {
      re_[i] = noise(rng);
      im_[i] = noise(rng);
    }
    aggregate();
    double bands = 0.0;
    for (int k = 0; k < spectrum.bandCount; ++k) bands += spectrum.bandPower[k];

    const double h = std::pow(10.0, 0.5 / c.bandsPerDecade);
    const double low = spectrum.bandCentre[0] / h / spectrum.lineSpacing;
    const double high = spectrum.bandCentre[spectrum.bandCount - 1] * h / spectrum.lineSpacing;
    const int last = static_cast<int>(c.blockSize / 2 - 1);
    double lines = 0.0;
    for (int i = 0; i <= last; ++i) {
      const double top = i == last ? high : std::min(i + 0.5, high);
      const double covered = top - std::max(i - 0.5, low);
      if (covered > 0) lines += power(i) * covered;
    }
    EXPECT_NEAR(bands, lines, lines * 1e-12)
        << c.rate << "/" << c.blockSize << "/" << c.bandsPerDecade;
  }
}

// Many bands are summed side by side; every band still comes out bit for bit
// as band after band, at every block size, for sparse and dense spectra and
// grids from 3 to 80 bands per decade.
TEST_F(BandAggregationTest, EqualsBandAfterBandBitForBit) {
  struct Case {
    unsigned rate;
    int bandsPerDecade;
    int firstBand;
  };
  std::mt19937 rng(9);
  std::normal_distribution<float> noise(0.0f, 1.0f);
  std::uniform_int_distribution<int> sparse(0, 9);
  for (unsigned n = 16; n <= 16384; n *= 2) {
    for (const Case c :
         {Case{44100, 20, 0}, Case{11025, 80, 0}, Case{22050, 3, 0}, Case{44100, 10, 4}}) {
      useGrid(c.rate, n, c.bandsPerDecade);
      spectrum.firstBand =
          static_cast<std::int16_t>(std::min<int>(c.firstBand, spectrum.bandCount));
      for (bool dense : {true, false}) {
        for (unsigned i = 0; i < n; ++i) {
          const bool on = dense || sparse(rng) == 0;
          re_[i] = on ? noise(rng) : 0.0f;
          im_[i] = on ? noise(rng) * 1e-3f : 0.0f;
        }
        const std::vector<double> expected = bandsOneByOne();
        aggregate();
        for (int k = spectrum.firstBand; k < spectrum.bandCount; ++k) {
          ASSERT_EQ(std::memcmp(&spectrum.bandPower[k], &expected[k], sizeof(double)), 0)
              << "n " << n << " rate " << c.rate << " bands/decade " << c.bandsPerDecade << " band "
              << k << (dense ? " dense" : " sparse");
        }
      }
    }
  }
}

}  // namespace
