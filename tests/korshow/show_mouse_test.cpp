// A click in the plot: the nearest band of the cursor's curve.
#include "korshow/show_mouse.h"

#include <gtest/gtest.h>

#include <vector>

#include "korshow/show_screen.h"

namespace {

ShownFile fileWith(const std::vector<double>& frequencies) {
  ShownFile file;
  for (double f : frequencies) file.frequency[file.bandCount++] = f;
  return file;
}

// Bands of the file only, the lower of two as near, none for a file
// without bands.
TEST(ShowMouse, ClickFindsTheNearestBandOfTheCursorsCurve) {
  // Union: 100 (both), 200 (file 1), 900 (file 0), 2000 (both).
  const std::vector<UnionBand> bands = buildBandUnion(
      {fileWith({100.0, 900.0, 2000.0}), fileWith({100.0, 200.0, 2000.0}), fileWith({})});
  ASSERT_EQ(bands.size(), 4u);
  const int c100 = bandColumn(100.0), c200 = bandColumn(200.0), c900 = bandColumn(900.0);
  const int c2000 = bandColumn(2000.0);
  // An exact middle for the tie.
  ASSERT_EQ((c100 + c900) % 2, 0) << c100 << " " << c900;
  const int middle = (c100 + c900) / 2;
  struct Case {
    int file, column, band;
  };
  const Case cases[] = {
      {0, c100, 0},       {0, c900, 2},      {0, c2000, 3},      {0, -50, 0},
      {0, c2000 + 50, 3}, {0, middle, 0},    {0, middle + 1, 2}, {0, c200, 0},
      {1, c900, 3},       {1, c200 + 10, 1}, {2, c900, -1},
  };
  for (const Case& test : cases)
    EXPECT_EQ(nearestBandOfFile(bands, test.file, test.column), test.band)
        << test.file << " at " << test.column;
}

}  // namespace
