#include "platform/sharp_scale.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// How much of source pixel p scaled pixel i shows, 0..fullWeight.
unsigned shareOf(const ScaleTaps& taps, int i, int p) {
  unsigned share = 0;
  if (taps.first[i] == p) share += fullWeight - taps.weight[i];
  if (taps.second[i] == p) share += taps.weight[i];
  return share;
}

TEST(SharpScale, WholeMultiplesRepeatEveryPixelExactly) {
  for (const int source : {640, 480, 400, 7}) {
    for (const int whole : {1, 2, 3, 4}) {
      const ScaleTaps taps = sharpScaleTaps(source * whole, source);
      ASSERT_EQ(taps.size(), source * whole);
      for (int i = 0; i < taps.size(); ++i) {
        ASSERT_EQ(taps.first[i], i / whole) << source << "x" << whole << " at " << i;
        ASSERT_EQ(taps.weight[i], 0) << source << "x" << whole << " at " << i;
      }
    }
  }
}

// Sizes of a 480-row picture from 0.75x to 4x, whole and not.
const int scaledSizes[] = {360, 375, 400, 479, 480, 500, 576, 600, 720, 768, 960, 1000, 1440, 1920};

TEST(SharpScale, EveryPixelStaysVisibleFromThreeQuartersToFourTimes) {
  for (const int size : scaledSizes) {
    const ScaleTaps taps = sharpScaleTaps(size, 480);
    ASSERT_EQ(taps.size(), size);
    // A line one pixel wide keeps a third of its contrast made smaller, half
    // of it enlarged by less than two, all of it from twice the size on.
    const unsigned least = size >= 960 ? fullWeight : size >= 480 ? fullWeight / 2 : fullWeight / 3;
    for (int p = 0; p < 480; ++p) {
      unsigned best = 0;
      for (int i = 0; i < size; ++i) best = std::max(best, shareOf(taps, i, p));
      ASSERT_GE(best, least) << "pixel " << p << " at " << size;
    }
  }
}

TEST(SharpScale, EnlargedEdgesAreBlendedInOneScaledPixelAtMost) {
  for (const int size : scaledSizes) {
    if (size < 480) continue;
    const ScaleTaps taps = sharpScaleTaps(size, 480);
    std::vector<int> blendedAt(480, 0);  // by the edge's left pixel
    for (int i = 0; i < size; ++i) {
      if (i > 0) {
        ASSERT_GE(taps.first[i], taps.first[i - 1]) << size;
      }
      if (taps.weight[i] == 0) continue;
      // Only neighbours meet in one scaled pixel.
      ASSERT_EQ(taps.second[i], taps.first[i] + 1) << "at " << i << " of " << size;
      ++blendedAt[taps.first[i]];
    }
    ASSERT_LE(*std::max_element(blendedAt.begin(), blendedAt.end()), 1) << size;
  }
}

TEST(SharpScale, TheEdgesOfThePictureAreShown) {
  for (const int size : scaledSizes) {
    const ScaleTaps taps = sharpScaleTaps(size, 480);
    EXPECT_GE(shareOf(taps, 0, 0), fullWeight * 2 / 3) << size;
    EXPECT_GE(shareOf(taps, size - 1, 479), fullWeight * 2 / 3) << size;
    EXPECT_LE(*std::max_element(taps.second.begin(), taps.second.end()), 479) << size;
  }
  EXPECT_EQ(sharpScaleTaps(0, 480).size(), 0);
  EXPECT_EQ(sharpScaleTaps(1, 480).size(), 1);
}

TEST(SharpScale, BlendsEachChannelOnItsOwn) {
  struct Case {
    std::uint32_t a, b;
    unsigned weight;
    std::uint32_t blended;
  };
  const Case cases[] = {
      {0xFF102030, 0xFF405060, 0, 0xFF102030},
      {0xFF102030, 0xFF405060, fullWeight, 0xFF405060},
      {0x00000000, 0x00FFFFFF, 128, 0x007F7F7F},
      {0x00FF00FF, 0xFF00FF00, 128, 0x7F7F7F7F},  // no carry into a neighbour
      {0xFFFFFFFF, 0xFFFFFFFF, 77, 0xFFFFFFFF},
      {0x00000000, 0x00AA0000, 64, 0x002A0000},
  };
  for (const Case& c : cases)
    EXPECT_EQ(blendPixels(c.a, c.b, c.weight), c.blended) << std::hex << c.a << " " << c.b;
}

TEST(SharpScale, DrawsRowsThroughThePaletteAndBlendsWhereTwoPixelsMeet) {
  // A 2 x 2 source: black and white above, white and black below.
  const std::uint8_t source[] = {0, 1, 1, 0};
  const std::uint32_t palette[] = {0x000000, 0xFFFFFF};
  const ScaleTaps whole = sharpScaleTaps(4, 2);
  std::uint32_t row[4];
  drawScaledRow(source, 2, palette, whole, whole, 3, 0, 3, row);
  EXPECT_EQ(std::vector<std::uint32_t>(row, row + 4),
            (std::vector<std::uint32_t>{0xFFFFFF, 0xFFFFFF, 0x000000, 0x000000}));
  // Three pixels of two: the middle one is half of each, across and down.
  const ScaleTaps odd = sharpScaleTaps(3, 2);
  ASSERT_EQ(odd.weight[1], fullWeight / 2);
  drawScaledRow(source, 2, palette, odd, odd, 0, 0, 2, row);
  EXPECT_EQ(row[0], 0x000000u);
  EXPECT_EQ(row[1], 0x7F7F7Fu);
  EXPECT_EQ(row[2], 0xFFFFFFu);
  drawScaledRow(source, 2, palette, odd, odd, 1, 1, 2, row);  // only columns 1..2
  EXPECT_EQ(row[0], 0x7F7F7Fu);
  EXPECT_EQ(row[1], 0x7F7F7Fu);
}

}  // namespace
