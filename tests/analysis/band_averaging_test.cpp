/*
 * Checks the running mean that accumulateAverage keeps in the shared spectrum record. A test sets
 * bandPower, passes the number of blocks already averaged, n, and expects (n * old + new) / (n +
 * 1) in averagedPower.
 */
#include <gtest/gtest.h>

#include "analyser/analysis/spectrum_computation.h"
#include "analyser/spectrum_data.h"
#include "tests/analysis/analysis_buffers.h"

namespace {

using BandAveragingTest = AnalysisTest;

TEST_F(BandAveragingTest, CountZeroStartsFromTheLatestBlock) {
  spectrum.bandCount = 3;
  // Stale averages that would show in the results if count 0 still mixed them in.
  spectrum.averagedPower[0] = spectrum.averagedPower[1] = spectrum.averagedPower[2] = 9.0;
  spectrum.bandPower[0] = 1.0;
  spectrum.bandPower[1] = 2.0;
  spectrum.bandPower[2] = 3.0;
  accumulateAverage(0);
  EXPECT_EQ(spectrum.averagedPower[0], 1.0);
  EXPECT_EQ(spectrum.averagedPower[1], 2.0);
  EXPECT_EQ(spectrum.averagedPower[2], 3.0);
}

// (3 * 2 + 6) / 4 = 3.
TEST_F(BandAveragingTest, CountThreeWeighsTheNewBlockAQuarter) {
  spectrum.bandCount = 1;
  spectrum.averagedPower[0] = 2.0;
  spectrum.bandPower[0] = 6.0;
  accumulateAverage(3);
  EXPECT_DOUBLE_EQ(spectrum.averagedPower[0], 3.0);
}

// A cycle of blocks ends with their arithmetic mean in power, over the band
// range only.
TEST_F(BandAveragingTest, CycleGivesTheMeanInPowerOverTheBandRange) {
  spectrum.firstBand = 1;
  spectrum.bandCount = 3;
  // Markers just outside the range: bandCount is the exclusive end, so band 3 must stay untouched
  // like band 0.
  spectrum.averagedPower[0] = spectrum.averagedPower[3] = -1.0;
  const double blocks[4][3] = {{0, 1e-6, 1.0}, {0, 1e-2, 3.0}, {0, 1e-4, 0.5}, {0, 1.0, 0.5}};
  for (int n = 0; n < 4; ++n) {
    for (int k = 0; k < 3; ++k) spectrum.bandPower[k] = blocks[n][k];
    // Band 2 runs through 1, 2, 1.5 and 1.25.
    accumulateAverage(static_cast<std::int16_t>(n));
  }
  EXPECT_DOUBLE_EQ(spectrum.averagedPower[1], (1e-6 + 1e-2 + 1e-4 + 1.0) / 4);
  EXPECT_DOUBLE_EQ(spectrum.averagedPower[2], 5.0 / 4);
  EXPECT_EQ(spectrum.averagedPower[0], -1.0);
  EXPECT_EQ(spectrum.averagedPower[3], -1.0);
}

}  // namespace
