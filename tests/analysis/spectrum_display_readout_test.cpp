#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "analyser/analyser_setup.h"
#include "analyser/analysis/spectrum_display.h"
#include "analyser/screen_layout.h"
#include "analyser/spectrum_data.h"
#include "platform/graphics.h"
#include "soundcard/sound_card_config.h"
#include "tests/analysis/spectrum_display_fixture.h"
#include "tests/support/platform/screen_text.h"

namespace {

class Readout : public SpectrumDisplayFixture {
 protected:
  // The latest block's band powers as (centre, power); the average starts anew.
  void measure(const std::vector<std::pair<double, double>>& bands) {
    setBandsInto(bands, spectrum.bandPower);
    updateSpectrumDisplay(curve, 0);
    setup.curveShown = 1;
  }
  static std::string readoutText() { return screenTextAt(93, 24, 65, labelColor); }
  MeasuredCurve curve;
};

TEST_F(Readout, FourFormatsByAxisAndCalibration) {
  struct Case {
    int yAxisLog, calibrated;
    double z;
    const char* text;
  };
  // Power 1e-2 is -20 dB or sqrt(1e-2) = 10 %. The average is taken in power: (1e-4 + 1e-2) / 2 =
  // 5.05e-3, which is -22.97 dB or 7.11 %. Calibrated, 2 V at 0 dB adds 20 * log10(2) = 6.02 dB,
  // or turns 10 % into 200 mV.
  const Case cases[] = {
      {1, 0, 1.0, "Max: -20.00 dBrel @  1000 Hz  Avg: -22.97 dBrel (50-5000 Hz)"},
      {1, 1, 2.0, "Max: -13.98 dBV @  1000 Hz  Avg: -16.95 dBV (50-5000 Hz)"},
      {0, 0, 1.0, "Max:  10.00 % @  1000 Hz  Avg:   7.11 % (50-5000 Hz)"},
      {0, 1, 2.0, "Max: 200.00mV @  1000 Hz  Avg: 142.13mV (50-5000 Hz)"},
  };
  for (const Case& c : cases) {
    setup.yAxisLog = static_cast<std::int16_t>(c.yAxisLog);
    setup.yMax = c.yAxisLog == 1 ? 0 : 100;
    setup.yMin = c.yAxisLog == 1 ? -100 : 0;
    setup.calibrationActive = static_cast<std::int16_t>(c.calibrated);
    setup.curveShown = 0;
    zeroDbVolts = c.z;
    // Equal maxima at 1000 and 10000 Hz: the lower band is named; 10000 Hz
    // is outside the average's range.
    measure({{100, 1e-4}, {1000, 1e-2}, {10000, 1e-2}});
    EXPECT_EQ(readoutText(), c.text);
    EXPECT_DOUBLE_EQ(spectrum.maxValue, 1e-2);
    EXPECT_DOUBLE_EQ(spectrum.maxFrequency, 1000.0);
    EXPECT_DOUBLE_EQ(spectrum.averageValue, (1e-4 + 1e-2) / 2);
  }
}

// The readout and its clearing keep to the readout's field (65 characters
// from x 93, the nine rows above row 32): the level meter's unit label to
// the right and whatever lies around it stay.
TEST_F(Readout, ReadoutAndItsClearingKeepToTheirField) {
  setDrawColor(accentColor);
  for (int y = 18; y <= 36; ++y) drawLine(0, y, screenWidth - 1, y);
  const std::vector<std::uint8_t> around(framebufferPixels(), framebufferPixels() + 640 * 480);
  auto expectOnlyTheFieldChanged = [&around] {
    const std::uint8_t* now = framebufferPixels();
    for (int y = 0; y < 480; ++y) {
      for (int x = 0; x < 640; ++x) {
        if (x >= 93 && x <= 93 + 8 * 65 && y >= 23 && y <= 31) continue;
        ASSERT_EQ(now[y * 640 + x], around[y * 640 + x]) << x << "," << y;
      }
    }
  };
  measure({{100, 1e-4}, {1000, 1e-2}, {10000, 1e-2}});
  setup.curveShown = 0;
  measure({{100, 1e-4}, {1000, 1e-2}, {10000, 1e-2}});  // the same curve again: it goes
  ASSERT_EQ(readoutText(), "Max: -20.00 dBrel @  1000 Hz  Avg: -22.97 dBrel (50-5000 Hz)");
  expectOnlyTheFieldChanged();
  clearReadout();
  EXPECT_EQ(readoutText(), "");
  expectOnlyTheFieldChanged();
}

TEST_F(Readout, AverageCoversFiftyToFiveThousandHertzInclusive) {
  // The louder bands at 20, 49.9 and 5001 Hz would lift the average if counted; the maximum may
  // lie outside the range.
  measure({{20, 1.0}, {49.9, 0.5}, {50.0, 1e-2}, {5000.0, 1e-4}, {5001, 0.5}});
  EXPECT_EQ(readoutText(), "Max:  +0.00 dBrel @    20 Hz  Avg: -22.97 dBrel (50-5000 Hz)");
}

TEST_F(Readout, WithoutABandInTheRangeOnlyTheMaximumIsShown) {
  measure({{10, 1e-3}, {20, 1e-2}, {30, 1e-3}});
  EXPECT_EQ(readoutText(), "Max: -20.00 dBrel @    20 Hz");
  EXPECT_EQ(spectrum.averageValue, 0.0);
}

TEST_F(Readout, ReferenceEqualToTheMeasurementReadsZeroAndLiesFlat) {
  setup.fileType = 2;
  std::vector<std::pair<double, double>> bands = {{100, 1e-3}, {1000, 1e-6}, {10000, 1e-2}};
  for (std::size_t k = 0; k < bands.size(); ++k) spectrum.referencePower[k] = bands[k].second;
  measure(bands);
  EXPECT_EQ(readoutText(), "Max:  +0.00 dBrel @   100 Hz  Avg:  +0.00 dBrel (50-5000 Hz)");
  // Row 0 all along, but for the joint at 1000 Hz that both segments draw
  // (XOR clears it there).
  int joint = 45 + column(1000);
  for (int x = 45 + column(100); x <= 45 + column(10000); ++x)
    EXPECT_EQ(pixelAt(x, 34), x == joint ? 0 : traceColor) << x;
}

TEST_F(Readout, NextBlockReplacesTheCurveOnScreen) {
  measure({{100, 1e-2}, {1000, 1e-4}, {10000, 1e-6}});
  std::vector<std::uint8_t> firstCurve(framebufferPixels(), framebufferPixels() + 640 * 480);
  // Mirrored levels put the two curves on different rows away from 1000 Hz, so a remnant of the
  // first would outlast the erasing below.
  measure({{100, 1e-6}, {1000, 1e-4}, {10000, 1e-2}});
  // Only the new curve is in the plot: erasing it leaves the empty plot.
  drawSpectrumCurve(false);
  for (int y = 34; y <= 374; ++y)
    for (int x = 45; x <= 547; ++x) ASSERT_EQ(pixelAt(x, y), 0) << x << "," << y;
  EXPECT_NE(firstCurve,
            std::vector<std::uint8_t>(framebufferPixels(), framebufferPixels() + 640 * 480));
}

}  // namespace
