/*
 * Checks that testRegionStart rounds a physical address up to a multiple of 0x20000, by fixed
 * cases and by a sweep below 0xA0000.
 */
#include <gtest/gtest.h>

#include "setup/test_buffer.h"

namespace {

TEST(TestRegion, StartsAtTheFirst128KBoundaryAtOrAboveTheBlock) {
  const std::pair<std::uint32_t, std::uint32_t> cases[] = {
      {0x00000, 0x00000}, {0x00001, 0x20000}, {0x10000, 0x20000}, {0x1FFFF, 0x20000},
      {0x20000, 0x20000}, {0x2ABCD, 0x40000}, {0x5FFF0, 0x60000}, {0x61000, 0x80000},
  };
  for (const auto& [physical, start] : cases)
    EXPECT_EQ(testRegionStart(physical), start) << physical;
}

TEST(TestRegion, HasAnEvenPageAndRoomForTheTestTransfersInsideTheBlock) {
  for (std::uint32_t physical = 0; physical < 0xA0000; physical += 0x0F10) {
    const std::uint32_t start = testRegionStart(physical);
    // An even 64K page number means a 128K boundary: 0x2ABCD gives 0x40000, page 4.
    EXPECT_EQ((start >> 16) % 2, 0u) << physical;
    EXPECT_GE(start, physical);
    EXPECT_LE(start - physical + 2000, testBlockBytes) << physical;
  }
}

}  // namespace
