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

// Equal levels: each wide band holds 10log10 of the number of lines inside.
// A 1/6-octave line on a third-octave edge belongs to the band above it.
TEST(BandSums, WideBandsSumTheLinesWhoseCentresLieInside) {
  struct Case {
    long n, fraction;
    int first, last;  // the file's grid indices
    std::vector<double> centres;
    std::vector<int> lines;  // per wide band
  };
  const Case cases[] = {
      // 1/24 (80 per decade) from 1000 Hz (240) to 1412 Hz (252): the 1/3 band
      // of 1000 Hz reaches up to index 244, the next up to 252.
      {24, 3, 240, 252, {1000.0, 1258.925412}, {4, 8, 1}},
      // 1/6 (20 per decade): 1/3 band k holds lines 2k - 1 and 2k.
      {6, 3, 59, 62, {1000.0, 1258.925412}, {2, 2}},
      // 1/3 (10 per decade) into octaves: band 3j holds 3j - 1 .. 3j + 1.
      {3, 1, 29, 34, {1000.0, 1995.262315}, {3, 3}},
      // 1/12 (40 per decade) into octaves: band 3j from 12j - 6 to 12j + 5.
      {12, 1, 114, 126, {1000.0}, {12, 1}},
  };
  for (const Case& test : cases) {
    ShownFile file = gridFile(test.n, test.first, test.last, -20.0);
    showBandSums(file, test.fraction);
    EXPECT_EQ(file.shownFraction, test.fraction);
    ASSERT_GE(file.bandCount, static_cast<int>(test.centres.size())) << test.n;
    for (std::size_t b = 0; b < test.centres.size(); ++b)
      EXPECT_NEAR(file.frequency[b], test.centres[b], 1e-6) << test.n << " band " << b;
    ASSERT_EQ(file.bandCount, static_cast<int>(test.lines.size())) << test.n;
    for (std::size_t b = 0; b < test.lines.size(); ++b)
      EXPECT_NEAR(file.value[b], -20.0 + 10.0 * std::log10(test.lines[b]), 1e-9)
          << test.n << " band " << b;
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
