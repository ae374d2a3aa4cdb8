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

TEST(BandUnion, NoFilesNoBands) {
  EXPECT_TRUE(buildBandUnion({}).empty());
}

}  // namespace
