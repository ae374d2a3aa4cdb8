// Octave and third-octave sums of a file's bands on the analyser's base-10
// grid.
#include "korshow/band_sums.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// A file of 1/n octave with equal band levels at the grid centres from
// index first to last (at n · 10 / 3 bands per decade).
ShownFile gridFile(long n, int first, int last, double db) {
  ShownFile file;
  file.octaveFraction = n;
  const double perDecade = n * 10.0 / 3.0;
  for (int k = first; k <= last; ++k) {
    file.ownFrequency[file.ownCount] = std::pow(10.0, k / perDecade);
    file.ownValue[file.ownCount] = db;
    ++file.ownCount;
  }
  return file;
}

std::vector<double> shownFrequencies(const ShownFile& file) {
  return std::vector<double>(file.frequency, file.frequency + file.bandCount);
}

// Equal levels: each wide band holds 10log10 of the number of band widths
// inside it; a band that straddles an edge counts half to each side, and a
// wide band the file's bands do not reach across wholly is left out.
TEST(BandSums, WideBandsSumTheShareOfEachBandInside) {
  struct Case {
    long n, fraction;
    int first, last;  // the file's grid indices
    std::vector<double> centres;
    std::vector<double> widths;  // per wide band, in file bands
  };
  const Case cases[] = {
      // 1/24 (80 per decade): the 1/3 band k reaches from index 8k - 4 to
      // 8k + 4, the bands 8k - 4 and 8k + 4 straddle its edges.
      {24, 3, 236, 252, {1000.0, 1258.925412}, {8, 8}},
      // Without line 252 the 1258.9 Hz band is not covered wholly.
      {24, 3, 236, 251, {1000.0}, {8}},
      // Neither end reaches across a band: nothing is shown.
      {24, 3, 238, 250, {}, {}},
      // 1/6 (20 per decade): 1/3 band k holds half of 2k - 1 and 2k + 1 and
      // the whole of 2k.
      {6, 3, 59, 63, {1000.0, 1258.925412}, {2, 2}},
      // 1/3 (10 per decade) into octaves: band 3j holds 3j - 1 .. 3j + 1
      // whole; the edges of thirds and octaves meet.
      {3, 1, 29, 35, {1000.0, 1995.262315}, {3, 3}},
      // 1/12 (40 per decade) into octaves: band 3j from half of 12j - 6 to
      // half of 12j + 6.
      {12, 1, 114, 126, {1000.0}, {12}},
  };
  for (const Case& test : cases) {
    ShownFile file = gridFile(test.n, test.first, test.last, -20.0);
    showBandSums(file, test.fraction);
    EXPECT_EQ(file.shownFraction, test.fraction);
    ASSERT_EQ(file.bandCount, static_cast<int>(test.centres.size())) << test.n << " " << test.first;
    for (std::size_t b = 0; b < test.centres.size(); ++b) {
      EXPECT_NEAR(file.frequency[b], test.centres[b], 1e-6) << test.n << " band " << b;
      EXPECT_NEAR(file.value[b], -20.0 + 10.0 * std::log10(test.widths[b]), 1e-9)
          << test.n << " band " << b;
    }
  }
}

// One loud band centred on an edge, the others silent: each side reads half
// its power (-3.01 dB), at every resolution, into thirds and octaves; a
// loud band beside the edge stays whole in its own wide band.
TEST(BandSums, ABandOnAnEdgeGivesHalfToEachSide) {
  struct Case {
    long n, fraction;
    int loud;             // the loud band's grid index
    double below, above;  // the wide bands either side of the edge
    double belowDb, aboveDb;
  };
  const double half = 10.0 * std::log10(0.5);
  const Case cases[] = {
      {6, 3, 61, 1000.0, 1258.925412, half, half},
      {12, 3, 122, 1000.0, 1258.925412, half, half},
      {24, 3, 244, 1000.0, 1258.925412, half, half},
      {24, 3, 243, 1000.0, 1258.925412, 0.0, -200.0},
      {24, 3, 245, 1000.0, 1258.925412, -200.0, 0.0},
      {6, 1, 63, 1000.0, 1995.262315, half, half},
      {24, 1, 252, 1000.0, 1995.262315, half, half},
      {24, 1, 251, 1000.0, 1995.262315, 0.0, -200.0},
  };
  for (const Case& test : cases) {
    const int perDecade = static_cast<int>(test.n * 10 / 3);
    ShownFile file = gridFile(test.n, 2 * perDecade, 4 * perDecade, -250.0);
    file.ownValue[test.loud - 2 * perDecade] = 0.0;
    showBandSums(file, test.fraction);
    int found = 0;
    for (int b = 0; b < file.bandCount; ++b) {
      const double expected = std::fabs(file.frequency[b] / test.below - 1.0) < 1e-6 ? test.belowDb
                              : std::fabs(file.frequency[b] / test.above - 1.0) < 1e-6
                                  ? test.aboveDb
                                  : -200.0;
      if (expected > -200.0) ++found;
      if (expected > -200.0)
        EXPECT_NEAR(file.value[b], expected, 1e-6) << test.n << " " << test.loud << " " << b;
      else
        EXPECT_LT(file.value[b], -200.0) << test.n << " " << test.loud << " " << b;
    }
    EXPECT_EQ(found, test.belowDb > -200.0 && test.aboveDb > -200.0 ? 2 : 1) << test.loud;
  }
}

// Frequencies as the files round them (1122 for 1122.02 Hz, on an edge of
// the 1/3 grid) fall into the same bands as the exact centres.
TEST(BandSums, RoundedFrequenciesKeepTheirBands) {
  ShownFile exact = gridFile(24, 236, 252, -30.0), rounded = exact;
  for (int k = 0; k < rounded.ownCount; ++k)
    rounded.ownFrequency[k] = std::round(rounded.ownFrequency[k]);
  showBandSums(exact, 3);
  showBandSums(rounded, 3);
  ASSERT_EQ(rounded.bandCount, exact.bandCount);
  for (int b = 0; b < exact.bandCount; ++b) EXPECT_EQ(rounded.value[b], exact.value[b]) << b;
}

// The own bands come back; a file as coarse as the sums, or an impedance
// file, keeps its own.
TEST(BandSums, OwnBandsStay) {
  struct Case {
    long n, fraction;
    bool impedance;
  };
  for (const Case test : {Case{24, 0, false}, Case{3, 3, false}, Case{6, 3, true}}) {
    ShownFile file = gridFile(test.n, 20, 30, -10.0);
    file.impedance = test.impedance;
    showBandSums(file, 1);
    showBandSums(file, test.fraction);
    EXPECT_EQ(file.shownFraction, 0);
    EXPECT_EQ(shownFrequencies(file),
              std::vector<double>(file.ownFrequency, file.ownFrequency + file.ownCount));
    EXPECT_EQ(std::vector<double>(file.value, file.value + file.bandCount),
              std::vector<double>(file.ownValue, file.ownValue + file.ownCount));
  }
}

}  // namespace
