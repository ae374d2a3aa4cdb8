#include "analyser/analysis/plot_mapping.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "analyser/screen_layout.h"

namespace {

TEST(PlotMapping, FrequencyColumnsOfTheAxis) {
  struct Case {
    double frequency;
    int column;
  };
  // The axis' ends, the labelled decades, and frequencies no plot holds,
  // held where the clipping removes them.
  const Case cases[] = {
      {1000.0, 302},  {8.91251, 0},  {20.0, 51},    {10000.0, 450},
      {22387.2, 502}, {0.0, -30000}, {-1.0, 30000}, {1e300, 30000},
  };
  for (const Case& c : cases)
    EXPECT_EQ(frequencyColumn(c.frequency, computePixelsPerDecade()), c.column) << c.frequency;
  // Another scale: the columns scale with it.
  EXPECT_EQ(frequencyColumn(1000.0, 2 * computePixelsPerDecade()), 605);
}

TEST(PlotMapping, PowerRowsOnEveryAxisQuantity) {
  struct Case {
    AxisQuantity quantity;
    int yMax, yMin;
    double power;
    int row;
  };
  const Case cases[] = {
      // Full scale at the top, -50 dB half way down, nothing far below; on
      // an axis of 40 dB, 60 dB lies one plot height above the top.
      {AxisQuantity::decibels, 0, -100, 1.0, 0},
      {AxisQuantity::decibels, 0, -100, 1e-5, 170},
      {AxisQuantity::decibels, 0, -100, 0.0, 30000},
      {AxisQuantity::decibels, 20, -20, 1e6, -340},
      // A quarter of the power is half the amplitude: 50 %, 500 mV, 5 ohms.
      {AxisQuantity::percent, 100, 0, 0.25, 170},
      {AxisQuantity::millivolts, 1000, 0, 0.25, 170},
      {AxisQuantity::ohms, 10, 0, 25.0, 170},
      // An empty range counts as one unit: -10 dB lies ten plot heights down.
      {AxisQuantity::decibels, 0, 0, 0.1, 3400},
  };
  for (const Case& c : cases) {
    const PlotMapping mapping{computePixelsPerDecade(), c.yMax, c.yMin, c.quantity};
    EXPECT_EQ(powerRow(c.power, mapping), c.row) << c.power << " on " << c.yMin << ".." << c.yMax;
  }
}

TEST(PlotMapping, RowsTruncateTowardZeroAndHoldNotANumberOutside) {
  // 1/340 of the range above the top and below it: rows -1 and 0.
  EXPECT_EQ(amplitudeRow(340.5, 340, 0), 0);
  EXPECT_EQ(amplitudeRow(341.5, 340, 0), -1);
  EXPECT_EQ(amplitudeRow(std::numeric_limits<double>::quiet_NaN(), 0, -100), 30000);
}

}  // namespace
