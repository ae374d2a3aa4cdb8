// Fitting the amplitude axis to the curves' range.
#include "korshow/y_range.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "analyser/analysis/plot_mapping.h"
#include "korshow/show.h"

namespace {

TEST(YRange, FitsWholeDivisionsAroundTheValues) {
  struct Case {
    AxisKind axis;
    double low, high;
    int yMax, yMin, divisions;
  };
  const Case cases[] = {
      // dB: 10 dB divisions, at least four.
      {decibelAxis, -27.45, -7.45, 0, -40, 4},
      {decibelAxis, -61.0, -7.45, 0, -70, 7},
      // Beyond 70 dB the divisions are 20 dB; beyond 140 the bottom falls off.
      {decibelAxis, -126.1, -7.45, 0, -140, 7},
      {decibelAxis, -95.0, 3.0, 20, -100, 6},
      {decibelAxis, -280.0, -7.45, 0, -140, 7},
      // A flat line: divisions on both sides.
      {decibelAxis, 0.0, 0.0, 20, -20, 4},
      // Percent: the linear steps.
      {percentAxis, 86.0, 316.0, 350, 50, 6},
      {percentAxis, 100.0, 100.0, 102, 98, 4},
      // Ohm: the decades that hold the values.
      {ohmAxis, 8.2, 30.0, 2, 0, 2},
      {ohmAxis, 4.0, 6.0, 1, 0, 1},
      // Values on a decade itself still get one whole decade above it.
      {ohmAxis, 10.0, 10.0, 2, 1, 1},
      {ohmAxis, 0.001, 1e9, 9, 3, 6},
  };
  for (const Case& test : cases) {
    const AxisLimits limits = fitAxisLimits(test.axis, test.low, test.high);
    EXPECT_EQ(limits.yMax, test.yMax) << test.low << " " << test.high;
    EXPECT_EQ(limits.yMin, test.yMin) << test.low << " " << test.high;
    if (test.axis != ohmAxis) {
      // The analyser's labelling finds the same divisions.
      EXPECT_EQ(yDivisionsOf(limits.yMax, limits.yMin, test.axis == decibelAxis), test.divisions);
    } else {
      EXPECT_EQ(limits.yMax - limits.yMin, test.divisions);
    }
  }
}

// Values wider than the widest range: the 140 dB (7 divisions of 20) around
// the focus, the middle of the cursor's curve; values that fit are fitted
// whole, negative ones with their own divisions.
TEST(YRange, TooWideValuesKeepTheRangeAroundTheFocus) {
  struct Case {
    double low, high, focusLow, focusHigh;
    int yMax, yMin;
  };
  const Case cases[] = {
      {-35.0, 12.0, 0.0, 0.0, 20, -40},         // fits: 10 dB divisions
      {-170.0, 0.0, 0.0, 0.0, 80, -60},         // around the 0 dB line
      {-170.0, 0.0, -170.0, -10.0, -20, -160},  // around the other curve
      {-170.0, 30.0, -170.0, 30.0, 0, -140},    // a curve wider than the range: its middle
  };
  for (const Case& test : cases) {
    const AxisLimits limits =
        fitAxisAround(decibelAxis, test.low, test.high, test.focusLow, test.focusHigh);
    EXPECT_EQ(limits.yMax, test.yMax) << test.low << " " << test.focusLow;
    EXPECT_EQ(limits.yMin, test.yMin) << test.low << " " << test.focusLow;
    EXPECT_EQ(yDivisionsOf(limits.yMax, limits.yMin, true), test.yMax - test.yMin > 70 ? 7 : 6);
  }
}

// The view is fitted to every band of every curve, the lowest and the
// highest band included; a band of no power (or, in Ohm, none above 0) is
// no value to fit.
TEST(YRange, ViewFitsEveryBandOfEveryCurve) {
  struct Case {
    bool impedance;
    std::vector<std::vector<double>> values;  // dB or Ohm per file at 100, 1000, 10000 Hz
    int yMax, yMin;
  };
  const Case cases[] = {
      {false, {{-95.0, -10.0, -20.0}}, 0, -100},
      {false, {{-30.0, -40.0, -5.0}}, 0, -40},
      {false, {{-30.0, -40.0, 15.0}}, 20, -40},
      {false, {{-30.0, -40.0, -35.0}, {-20.0, -25.0, -75.0}}, -20, -80},
      {false, {{-30.0, -HUGE_VAL, -5.0}}, 0, -40},
      {true, {{8.2, 0.0, 30.0}}, 2, 0},
  };
  for (const Case& test : cases) {
    auto show = std::make_unique<Show>();
    for (const std::vector<double>& values : test.values) {
      ShownFile& file = show->files.emplace_back();
      file.impedance = test.impedance;
      for (double frequency : {100.0, 1000.0, 10000.0}) {
        file.frequency[file.bandCount] = frequency;
        file.value[file.bandCount] = values[file.bandCount];
        ++file.bandCount;
      }
    }
    show->bands = buildBandUnion(show->files);
    fitViewToCurves(*show);
    EXPECT_EQ(show->view.yMax, test.yMax) << test.values[0][0];
    EXPECT_EQ(show->view.yMin, test.yMin) << test.values[0][0];
  }
}

}  // namespace
