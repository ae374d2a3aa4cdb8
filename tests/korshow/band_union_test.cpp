// The union of the files' bands: lines within 1 % of a centre are one band.
#include "korshow/band_union.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

ShownFile fileWith(const std::vector<double>& frequencies) {
  ShownFile file;
  for (double f : frequencies) {
    file.frequency[file.bandCount] = f;
    file.value[file.bandCount] = -f;
    ++file.bandCount;
  }
  return file;
}

TEST(BandUnion, LinesWithinOnePercentShareABand) {
  // 1/3 octave against 1/6: every 1/3 centre is a 1/6 centre; a file whose
  // 1000 Hz line lies 0.9 % off still meets it, one 1.1 % off does not.
  const std::vector<ShownFile> files = {fileWith({100.0, 125.89, 158.49}),
                                        fileWith({100.0, 112.20, 125.89, 141.25, 158.49}),
                                        fileWith({100.9, 159.0}), fileWith({101.1})};
  const std::vector<UnionBand> unionBands = buildBandUnion(files);
  std::vector<double> centres;
  for (const UnionBand& band : unionBands) centres.push_back(band.frequency);
  EXPECT_EQ(centres, (std::vector<double>{100.0, 101.1, 112.20, 125.89, 141.25, 158.49}));
  const UnionBand& first = unionBands[0];
  EXPECT_EQ(first.line[0], 0);
  EXPECT_EQ(first.line[1], 0);
  EXPECT_EQ(first.line[2], 0);
  EXPECT_EQ(first.line[3], -1);
  EXPECT_EQ(unionBands[1].line[3], 0);
  // A band a file lacks is marked as such.
  EXPECT_EQ(unionBands[2].line[0], -1);
  EXPECT_EQ(unionBands[2].line[1], 1);
  EXPECT_EQ(unionBands[5].line[2], 1);
}

// The band nearest in log frequency, the lowest and the highest included; a
// lone band is the nearest to anything, and no band gives 0.
TEST(BandUnion, NearestBandIsNearestInLogFrequency) {
  const std::vector<UnionBand> three = buildBandUnion({fileWith({100.0, 1000.0, 10000.0})});
  const std::vector<UnionBand> one = buildBandUnion({fileWith({1000.0})});
  const std::vector<UnionBand> octaves = buildBandUnion({fileWith({250.0, 1000.0})});
  const std::vector<UnionBand> none;
  struct Case {
    const std::vector<UnionBand>* bands;
    double frequency;
    int nearest;
  };
  const Case cases[] = {{&three, 20.0, 0},
                        {&three, 100.0, 0},
                        {&three, 310.0, 0},
                        {&three, 320.0, 1},
                        {&three, 1000.0, 1},
                        {&three, 3200.0, 2},
                        {&three, 20000.0, 2},
                        {&one, 20.0, 0},
                        {&one, 20000.0, 0},
                        // As near to both: the lower.
                        {&octaves, 500.0, 0},
                        {&none, 1000.0, 0}};
  for (const Case& test : cases)
    EXPECT_EQ(nearestUnionBand(*test.bands, test.frequency), test.nearest) << test.frequency;
}

TEST(BandUnion, NoFilesNoBands) {
  EXPECT_TRUE(buildBandUnion({}).empty());
}

}  // namespace
