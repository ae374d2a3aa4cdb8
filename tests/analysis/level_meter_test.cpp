#include "analyser/analysis/level_meter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "analyser/screen_layout.h"
#include "platform/graphics.h"
#include "tests/analysis/sample_block.h"
#include "tests/support/analyser/screen_check.h"

namespace {

constexpr int count = 1024;

TEST(LevelMeter, SixteenBitOverloadOnlyAtTheEndsOfTheFormat) {
  const struct {
    int first, low, high;
    std::int16_t overload;
  } cases[] = {
      {0, -100, 32767, 1},    // largest reaches 32767
      {0, -32768, 100, 1},    // smallest reaches -32768
      {0, -32767, 32766, 0},  // one short of both ends
      {32767, -5, 5, 0},      // sample 0 is left out
      {-32768, -5, 5, 0},
  };
  for (const auto& c : cases) {
    SampleBlock block(4.05);
    block.set(0, c.first);
    block.set(17, c.low);
    block.set(count - 1, c.high);
    const SampleExtremes extremes = findSampleExtremes(count);
    EXPECT_EQ(extremes.smallest, std::min(c.low, 0));
    EXPECT_EQ(extremes.largest, std::max(c.high, 0));
    EXPECT_EQ(isOverloaded(extremes), c.overload) << c.low << ".." << c.high;
  }
}

TEST(LevelMeter, ExtremesAreThoseOfEverySampleButTheFirstForAnyCount) {
  // The 16-bit path takes eight samples a step: counts around the steps,
  // extremes at the first and last samples taken and in between, and the
  // meter's start values (30000, -30000) where no sample goes beyond them.
  std::mt19937 bits(7);
  for (int n : {0, 1, 2, 8, 9, 10, 16, 17, 23, 1023, 1024, 1025, 4096, 16384}) {
    for (int round = 0; round < 6; ++round) {
      SampleBlock block(4.05);
      std::vector<int> values(n);
      const int spread = round % 2 == 0 ? 40000 : 65536;
      for (int i = 0; i < n; ++i) {
        values[i] = static_cast<int>(bits() % spread) - spread / 2;
        if (values[i] > 32767) values[i] = 32767;
        block.set(i, values[i]);
      }
      int smallest = 30000, largest = -30000;
      for (int i = 1; i < n; ++i)
        smallest = std::min(smallest, values[i]), largest = std::max(largest, values[i]);
      const SampleExtremes extremes = findSampleExtremes(n);
      EXPECT_EQ(extremes.smallest, smallest) << n;
      EXPECT_EQ(extremes.largest, largest) << n;
    }
  }
}

TEST(LevelMeter, EightBitOverloadAtByte0OrByte255) {
  const struct {
    int index;
    std::uint8_t byte;
    std::int16_t overload;
  } cases[] = {
      {5, 0, 1}, {count - 1, 255, 1}, {5, 1, 0}, {5, 254, 0}, {0, 0, 0}, {0, 255, 0},
  };
  for (const auto& c : cases) {
    SampleBlock block(3.02);
    block.fill(0, count, 0);  // byte 128
    block.setByte(c.index, c.byte);
    EXPECT_EQ(isOverloaded(findSampleExtremes(count)), c.overload)
        << "byte " << int(c.byte) << " at " << c.index;
  }
  SampleBlock block(3.02);
  block.setByte(9, 255);
  block.setByte(10, 0);
  const SampleExtremes extremes = findSampleExtremes(count);
  EXPECT_EQ(extremes.largest, 32512);
  EXPECT_EQ(extremes.smallest, -32768);
}

TEST(LevelMeter, RowsOfTheBar) {
  EXPECT_EQ(meterRow(32767), 35);
  EXPECT_EQ(meterRow(0), 204);
  EXPECT_EQ(meterRow(-32768), 374);
  // Truncation toward zero on both sides of the centre.
  EXPECT_EQ(meterRow(192), 204);
  EXPECT_EQ(meterRow(193), 203);
  EXPECT_EQ(meterRow(-192), 204);
  EXPECT_EQ(meterRow(-193), 205);
}

class LevelBar : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(initGraphicsMode(), 0);
    paintScreen(5);
  }
  void TearDown() override { closeGraphicsMode(); }

  // Rows of the meter column between 34 and 374 that show the bar; every
  // other row of the meter must be erased to the plot colour.
  static std::vector<int> barRows() {
    std::vector<int> rows;
    for (int y = plotTop; y <= plotTop + plotHeight; ++y) {
      const int colour = pixelAt(617, y);
      for (int x = 617; x <= 629; ++x) EXPECT_EQ(pixelAt(x, y), colour) << x << "," << y;
      // The erase covers the meter's whole inside, the bar only 617..629.
      EXPECT_EQ(pixelAt(616, y), plotColor) << y;
      EXPECT_EQ(pixelAt(630, y), plotColor) << y;
      if (colour == accentColor)
        rows.push_back(y);
      else
        EXPECT_EQ(colour, plotColor) << y;
    }
    return rows;
  }
};

TEST_F(LevelBar, SilenceDrawsOneRowAtTheCentre) {
  SampleBlock block(4.05);
  // A plot viewport left set must not move the meter.
  setViewport(plotLeft, plotTop, plotLeft + plotWidth, plotTop + plotHeight, true);
  drawLevelBar(findSampleExtremes(count));
  EXPECT_EQ(barRows(), std::vector<int>{204});
  EXPECT_EQ(pixelAt(617, 33), 5);  // above and beside the meter untouched
  EXPECT_EQ(pixelAt(615, 204), 5);
}

TEST_F(LevelBar, FullScaleSquareSpansTheMeter) {
  SampleBlock block(4.05);
  for (int i = 0; i < count; ++i) block.set(i, (i / 8) % 2 ? 32767 : -32768);
  drawLevelBar(findSampleExtremes(count));
  std::vector<int> expected;
  for (int y = 35; y <= 374; ++y) expected.push_back(y);
  EXPECT_EQ(barRows(), expected);
}

TEST_F(LevelBar, NothingIsHeldFromTheBlockBefore) {
  SampleBlock block(4.05);
  block.set(3, 32767);
  drawLevelBar(findSampleExtremes(count));
  block.set(3, 0);
  block.set(4, -16384);
  drawLevelBar(findSampleExtremes(count));
  std::vector<int> expected;
  for (int y = 204; y <= 289; ++y) expected.push_back(y);
  EXPECT_EQ(barRows(), expected);
}

}  // namespace
