/*
 * Checks the band centres, band count and line spacing that buildFrequencyAxis derives from the
 * sample rate, block size and bands per decade. Centres lie at 10^(index / bandsPerDecade) Hz, and
 * the top one is at or below half the sample rate. useGrid builds from band 0; the rebuild test
 * then calls the build directly to start higher up.
 */
#include "analyser/analysis/band_grid.h"

#include <gtest/gtest.h>

#include <cmath>

#include "analyser/spectrum_data.h"
#include "tests/analysis/analysis_buffers.h"

namespace {

using BandGridTest = AnalysisTest;

TEST_F(BandGridTest, GridOfTheNominalSettings) {
  struct Case {
    unsigned rate;
    unsigned blockSize;
    int bandsPerDecade;
    double lineSpacing;
    double lowest;
    int bandCount;
    double highest;
  };
  // The spacing is rate / blockSize: 44100 / 4096 = 10.767. In that row band 0 has index 32 and
  // band 54 has index 86: 10^(86 / 20) = 19952.6, while index 87 would give about 22387, above the
  // limit of 22050.
  for (const Case c : {Case{44100, 4096, 20, 10.767, 39.811, 55, 19952.6},
                       Case{44100, 16384, 10, 2.692, 7.943, 35, 19952.6},
                       Case{11025, 16384, 80, 0.673, 11.220, 216, 5463.87},
                       Case{44100, 1024, 80, 43.066, 728.6, 119, 21752.0}}) {
    useGrid(c.rate, c.blockSize, c.bandsPerDecade);
    const auto at = testing::Message() << c.rate << "/" << c.blockSize << "/" << c.bandsPerDecade;
    EXPECT_NEAR(spectrum.lineSpacing, c.lineSpacing, 5e-4) << at;
    EXPECT_NEAR(spectrum.lowestBandCentre, c.lowest, c.lowest * 5e-5) << at;
    EXPECT_EQ(spectrum.bandCentre[0], spectrum.lowestBandCentre) << at;
    EXPECT_EQ(spectrum.bandCount, c.bandCount) << at;
    EXPECT_NEAR(spectrum.bandCentre[c.bandCount - 1], c.highest, c.highest * 5e-5) << at;
    EXPECT_LE(spectrum.bandCentre[c.bandCount - 1], c.rate / 2.0) << at;
  }
  // The grid index of band 0 at 44100/4096/20 is 32: 10^(32/20).
  useGrid(44100, 4096, 20);
  EXPECT_EQ(spectrum.lowestBandCentre, std::pow(10.0, 32 / 20.0));
}

TEST_F(BandGridTest, BandAtOneThousandHertzIsExact) {
  for (unsigned rate : {11025u, 22050u, 44100u}) {
    for (unsigned blockSize = 1024; blockSize <= 16384; blockSize *= 2) {
      for (int b : {10, 20, 40, 80}) {
        useGrid(rate, blockSize, b);
        int found = 0;
        // Index 3 * b gives exactly 10^3, so the comparison needs no tolerance; the sum also
        // catches a centre that appears twice.
        for (int k = 0; k < spectrum.bandCount; ++k) found += spectrum.bandCentre[k] == 1000.0;
        EXPECT_EQ(found, spectrum.lowestBandCentre < 1000.0 ? 1 : 0)
            << rate << "/" << blockSize << "/" << b;
      }
    }
  }
}

TEST_F(BandGridTest, RebuildFromFirstBandKeepsTheBandsBelow) {
  useGrid(44100, 4096, 20);
  const double centre7 = spectrum.bandCentre[7];
  for (int k = 0; k < maxBands; ++k) spectrum.bandCentre[k] = -1.0;
  spectrum.firstBand = 5;
  // The wrong count and the -1 marks show what the rebuild writes: it must set 55 again, fill
  // bands 5 to 54 and leave the entries on both sides alone.
  spectrum.bandCount = 20;
  buildFrequencyAxis();
  EXPECT_EQ(spectrum.firstBand, 5);
  EXPECT_EQ(spectrum.bandCount, 55);
  for (int k = 0; k < 5; ++k) EXPECT_EQ(spectrum.bandCentre[k], -1.0) << k;
  EXPECT_EQ(spectrum.bandCentre[7], centre7);
  for (int k = 5; k < 55; ++k) EXPECT_GT(spectrum.bandCentre[k], 0.0) << k;
  EXPECT_EQ(spectrum.bandCentre[55], -1.0);
}

}  // namespace
