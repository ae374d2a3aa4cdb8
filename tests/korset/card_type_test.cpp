/*
 * Checks cardTypeConsistent on both sides of each version limit: type 1 passes at 1.99 but not at
 * 2.00, type 3 from 2.01 to 2.99, type 6 from 4.00.
 */
#include <gtest/gtest.h>

#include "korset/dsp_version_check.h"

namespace {

struct TypeCase {
  // Kept as unsigned so that a failure prints a number, not a character.
  unsigned cardType;
  double dspVersion;
  bool consistent;
};

TEST(CardType, ChecksTypesOneThreeAndSixAgainstTheDspVersion) {
  const TypeCase cases[] = {
      {1, 1.00, true},  {1, 1.99, true},  {1, 2.00, false}, {1, 4.05, false},
      {3, 2.00, false}, {3, 2.01, true},  {3, 2.99, true},  {3, 3.00, false},
      {6, 3.02, false}, {6, 3.99, false}, {6, 4.00, true},  {6, 4.13, true},
      {5, 3.02, true},  {5, 4.05, true},  {2, 1.05, true},  {9, 4.05, true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(cardTypeConsistent(static_cast<std::uint8_t>(c.cardType), c.dspVersion), c.consistent)
        << "T" << c.cardType << " with " << c.dspVersion;
}

}  // namespace
