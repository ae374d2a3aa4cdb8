// The A and C weightings at band centres, against the standard's table
// (IEC 61672-1, values to 0.1 dB) and its exact 1 kHz normalisation.
#include "korshow/frequency_weighting.h"

#include <gtest/gtest.h>

namespace {

TEST(FrequencyWeighting, StandardValuesAtBandCentres) {
  struct Case {
    double frequency, a, c;
  };
  const Case cases[] = {{31.62, -39.4, -3.0}, {100.0, -19.1, -0.3},  {1000.0, 0.0, 0.0},
                        {3981.07, 1.0, -0.8}, {10000.0, -2.5, -4.4}, {19952.6, -9.3, -11.2}};
  for (const Case& test : cases) {
    EXPECT_NEAR(weightingDb(weightingA, test.frequency), test.a, 0.05) << test.frequency;
    EXPECT_NEAR(weightingDb(weightingC, test.frequency), test.c, 0.05) << test.frequency;
    EXPECT_EQ(weightingDb(weightingZ, test.frequency), 0.0);
  }
  EXPECT_NEAR(weightingDb(weightingA, 100.0), -19.14, 0.005);
  EXPECT_NEAR(weightingDb(weightingA, 1000.0), 0.0, 0.001);
  EXPECT_NEAR(weightingDb(weightingC, 1000.0), 0.0, 0.001);
}

}  // namespace
