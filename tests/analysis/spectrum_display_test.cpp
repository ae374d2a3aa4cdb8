#include "analyser/analysis/spectrum_display.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "analyser/analyser_setup.h"
#include "analyser/screen_layout.h"
#include "analyser/spectrum_data.h"
#include "platform/graphics.h"
#include "soundcard/sound_card_config.h"
#include "tests/analysis/spectrum_display_fixture.h"
#include "tests/support/platform/screen_text.h"

namespace {

using Frame = std::vector<std::uint8_t>;

Frame currentFrame() {
  return Frame(framebufferPixels(), framebufferPixels() + 640 * 480);
}

class SpectrumDisplay : public SpectrumDisplayFixture {
 protected:
  // Bands as (centre, averaged power).
  static void setBands(const std::vector<std::pair<double, double>>& bands) {
    setBandsInto(bands, spectrum.averagedPower);
  }
  // A busy plot background: frame and a dotted grid, as the screen has it.
  static void drawPlotBackground() {
    setDrawColor(accentColor);
    drawRectangle(44, 33, 548, 375);
    setLineStyle(dottedPattern, thinLine);
    for (int x = 52; x < 547; x += 37) drawLine(x, 34, x, 374);
    for (int y = 102; y < 374; y += 68) drawLine(45, y, 547, y);
    setLineStyle(solidPattern, thinLine);
  }
  static int pixelsOfColor(int color) {
    int count = 0;
    for (int i = 0; i < 640 * 480; ++i) count += framebufferPixels()[i] == color;
    return count;
  }
};

TEST_F(SpectrumDisplay, LevelsLandOnTheirRows) {
  // 1e-5 is -50 dB: half way down, row 170 of the plot.
  setBands({{1000.0, 1e-5}, {2000.0, 1e-5}});
  drawSpectrumCurve(false);
  for (int x = 45 + 302; x <= 45 + 347; ++x) EXPECT_EQ(pixelAt(x, 34 + 170), traceColor) << x;
  EXPECT_EQ(pixelsOfColor(traceColor), 347 - 302 + 1);

  // Full scale in row 0, on the linear axis 50 % in the middle.
  clearGraphicsScreen();
  setBands({{100.0, 1.0}, {200.0, 1.0}});
  drawSpectrumCurve(false);
  EXPECT_EQ(pixelAt(45 + column(100.0), 34), traceColor);
  clearGraphicsScreen();
  setup.yAxisLog = 0;
  setup.yMax = 100;
  setup.yMin = 0;
  setBands({{100.0, 0.25}, {200.0, 0.25}});
  drawSpectrumCurve(false);
  EXPECT_EQ(pixelAt(45 + column(150.0), 34 + 170), traceColor);
  // Calibrated, the linear axis is in mV: the same bands are 500 mV, in the
  // middle of a 0..1000 axis.
  clearGraphicsScreen();
  setup.calibrationActive = 1;
  setup.yMax = 1000;
  drawSpectrumCurve(false);
  EXPECT_EQ(pixelAt(45 + column(150.0), 34 + 170), traceColor);
  setup.calibrationActive = 0;
}

// The same bands drawn again after the limits changed (the Y-scale menu)
// land on the rows the new limits put them on.
TEST_F(SpectrumDisplay, TheSameBandsFollowChangedLimits) {
  struct Case {
    int yMax, yMin;
    int row;  // of -50 dB in the plot
  } cases[] = {{0, -100, 170}, {0, -60, 283}, {-10, -60, 272}, {-20, -120, 102}, {-20, -60, 255}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.yMax) + " .. " + std::to_string(c.yMin) + " dB");
    clearGraphicsScreen();
    setup.yMax = static_cast<std::int16_t>(c.yMax);
    setup.yMin = static_cast<std::int16_t>(c.yMin);
    setBands({{1000.0, 1e-5}, {2000.0, 1e-5}});
    drawSpectrumCurve(false);
    for (int x = 45 + column(1000.0); x <= 45 + column(2000.0); ++x)
      EXPECT_EQ(pixelAt(x, 34 + c.row), traceColor) << x;
    EXPECT_EQ(pixelsOfColor(traceColor), column(2000.0) - column(1000.0) + 1);
  }
}

TEST_F(SpectrumDisplay, DrawingTheCurveTwiceRestoresThePlot) {
  drawPlotBackground();
  setBands({{20, 1e-3},
            {40, 1e-1},
            {80, 1e-6},
            {160, 1e-6},
            {320, 0.5},
            {640, 1e-9},
            {1280, 1e-12},
            {2560, 1e-2},
            {5120, 3e-3},
            {10240, 1e-28},
            {20480, 1e-4}});
  Frame before = currentFrame();
  drawSpectrumCurve(false);
  EXPECT_NE(currentFrame(), before);
  drawSpectrumCurve(false);
  EXPECT_EQ(currentFrame(), before);
  EXPECT_EQ(writeMode(), copyWrite);
}

TEST_F(SpectrumDisplay, TurningPointsStartTheNextSegmentOneColumnOn) {
  // Up to a peak at 1000 Hz, then down: the peak pixel must survive XOR.
  setBands({{500, 1e-6}, {1000, 1e-2}, {2000, 1e-6}});
  drawSpectrumCurve(false);
  int peakX = 45 + column(1000), peakY = 34 + 68;
  EXPECT_EQ(pixelAt(peakX, peakY), traceColor);
  // The falling segment starts at x0 + 1, shifted by trunc(0.5 / dx * dy) rows.
  int dx = column(2000) - column(1000);
  int shift = static_cast<int>(0.5 / dx * (204 - 68));
  ASSERT_EQ(shift, 1);
  EXPECT_EQ(pixelAt(peakX + 1, peakY + shift), traceColor);
  EXPECT_EQ(pixelAt(peakX + 1, peakY), 0);
  // A turn within one column (two bands closer than a pixel) is not shifted:
  // the falling line starts one column on, in the peak's row.
  clearGraphicsScreen();
  setBands({{500, 1e-6}, {1000, 1e-2}, {1000.1, 1e-6}});
  ASSERT_EQ(column(1000.1), column(1000));
  drawSpectrumCurve(false);
  EXPECT_EQ(pixelAt(peakX, peakY), traceColor);
  EXPECT_EQ(pixelAt(peakX + 1, peakY), traceColor);
  // A monotonic stretch draws each segment from the shared point, which XOR
  // then clears: the design accepts that single pixel.
  clearGraphicsScreen();
  setBands({{500, 1e-6}, {1000, 1e-4}, {2000, 1e-2}});
  drawSpectrumCurve(false);
  EXPECT_EQ(pixelAt(45 + column(1000), 34 + 136), 0);
  EXPECT_EQ(pixelAt(45 + column(500), 34 + 204), traceColor);
  EXPECT_EQ(pixelAt(45 + column(2000), 34 + 68), traceColor);
}

TEST_F(SpectrumDisplay, ClipsToThePlotAndClampsAtTheFloor) {
  setBands({{10, 0.0}, {100, 10.0}, {1000, 1e-40}, {10000, 1.0}});
  drawSpectrumCurve(false);
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      if (x < 45 || x > 547 || y < 34 || y > 374) {
        ASSERT_EQ(pixelAt(x, y), 0) << x << "," << y;
      }
    }
  }
  EXPECT_GT(pixelsOfColor(traceColor), 0);
  EXPECT_EQ(spectrum.averagedPower[0], 1e-28);
  EXPECT_EQ(spectrum.averagedPower[2], 1e-28);
  EXPECT_EQ(spectrum.averagedPower[1], 10.0);
}

TEST_F(SpectrumDisplay, FewerThanTwoPointsDrawNothing) {
  setBands({{10, 0.5}, {100, 0.5}, {1000, 0.5}});
  spectrum.firstBand = 2;
  drawSpectrumCurve(false);
  EXPECT_EQ(pixelsOfColor(traceColor), 0);
}

TEST_F(SpectrumDisplay, CompareCurveInCopyModeFromTheFirstBand) {
  drawPlotBackground();
  spectrum.compareCount = 3;
  double frequencies[] = {100, 1000, 10000};
  for (int k = 0; k < 3; ++k) {
    spectrum.compareFrequency[k] = frequencies[k];
    spectrum.compareValue[k] = 1e-5;
  }
  setBands({{10, 1.0}});
  spectrum.firstBand = 1;
  drawSpectrumCurve(true);
  drawSpectrumCurve(true);  // copy mode: drawing again changes nothing
  // Only the segment from point 1 to point 2, in white.
  EXPECT_EQ(pixelAt(45 + column(1000), 204), compareColor);
  EXPECT_EQ(pixelAt(45 + column(5000), 204), compareColor);
  EXPECT_NE(pixelAt(45 + column(500), 204), compareColor);
  EXPECT_EQ(pixelsOfColor(compareColor), column(10000) - column(1000) + 1);
}

// The curve of a run's last block is put off; it is on the screen when the
// run, and the curve it owns, are gone (another run's curve taking the place
// of the first's changes nothing).
TEST_F(SpectrumDisplay, RunsLastCurveIsDrawnWhenTheRunEnds) {
  setBandsInto({{1000.0, 1e-5}, {2000.0, 1e-5}}, spectrum.bandPower);
  setup.curveShown = 0;
  {
    MeasuredCurve curve;
    updateSpectrumDisplay(curve, 0);
  }
  { MeasuredCurve later; }
  for (int x = 45 + 302; x <= 45 + 347; ++x) EXPECT_EQ(pixelAt(x, 34 + 170), traceColor) << x;
  EXPECT_EQ(pixelsOfColor(traceColor), 347 - 302 + 1);
}

// A curve drawn through kept points lands where one computed afresh lands,
// whatever changed since they were kept: the bands, the limits, the axis.
TEST_F(SpectrumDisplay, KeptPointsFollowEveryChange) {
  struct Case {
    const char* name;
    void (*change)();
  } cases[] = {
      {"nothing", [] {}},
      {"a band's power", [] { spectrum.averagedPower[1] = 1e-3; }},
      {"a band's centre", [] { spectrum.bandCentre[1] = 3000.0; }},
      {"the top", [] { setup.yMax = 50; }},
      {"the bottom", [] { setup.yMin = 20; }},
      {"calibrated: mV", [] { setup.calibrationActive = 1; }},
      {"the dB axis",
       [] {
         setup.yAxisLog = 1;
         setup.yMax = 0;
         setup.yMin = -100;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    setup.yAxisLog = 0;
    setup.yMax = 100;
    setup.yMin = 0;
    setup.calibrationActive = 0;
    setBands({{100.0, 0.04}, {1000.0, 0.25}, {10000.0, 0.01}});
    CurvePointCache kept;
    drawSpectrumCurve(false, &kept);
    clearGraphicsScreen();
    c.change();
    drawSpectrumCurve(false, &kept);
    const Frame throughKept = currentFrame();
    clearGraphicsScreen();
    drawSpectrumCurve(false);
    EXPECT_GT(pixelsOfColor(traceColor), 0);
    EXPECT_TRUE(currentFrame() == throughKept);
  }
  setup.calibrationActive = 0;
}

// Replacing an XOR curve leaves what drawing the new one on the bare plot
// leaves, whichever of the two has more segments, whatever the arrays hold
// beyond their counts.
TEST_F(SpectrumDisplay, ReplacedCurveShowsOnlyTheNewOne) {
  const CurveSegment a[] = {{50, 60, 90, 100}, {91, 100, 150, 80}, {151, 80, 200, 200}};
  // The same first segment; the third slot holds the old curve's third.
  const CurveSegment b[] = {{50, 60, 90, 100}, {91, 140, 180, 150}, {151, 80, 200, 200}};
  struct Case {
    const CurveSegment *before, *after;
    int beforeCount, afterCount;
  } cases[] = {{a, b, 3, 2}, {b, a, 2, 3}, {a, b, 3, 3}, {a, b, 1, 0}};
  drawPlotBackground();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.beforeCount) + " segments by " + std::to_string(c.afterCount));
    const Frame plot = currentFrame();
    drawCurve(CurveKind::measured, c.after, c.afterCount);
    const Frame expected = currentFrame();
    drawCurve(CurveKind::measured, c.after, c.afterCount);
    ASSERT_TRUE(currentFrame() == plot);
    drawCurve(CurveKind::measured, c.before, c.beforeCount);
    replaceXorCurve(CurveKind::measured, c.before, c.beforeCount, c.after, c.afterCount);
    EXPECT_TRUE(currentFrame() == expected);
    drawCurve(CurveKind::measured, c.after, c.afterCount);
  }
}

// A run's blocks put their curve off; what the screen shows once they are
// drawn is what drawing each block at once would have shown, whether a
// block's change joins the one before (the curve erased each block) or
// cannot (the first block's curve left on the screen: both stay).
TEST_F(SpectrumDisplay, PutOffBlocksShowWhatDrawingEachAtOnceShows) {
  struct Case {
    const char* name;
    std::int16_t shownBefore[3];  // the setup's curveShown before each block
  } cases[] = {{"every curve kept", {0, 0, 0}},
               {"the first kept, then erased", {0, 1, 1}},
               {"each erased", {1, 1, 1}}};
  const std::vector<std::pair<double, double>> blocks[3] = {
      {{100.0, 1e-5}, {1000.0, 1e-2}, {10000.0, 1e-6}},
      {{100.0, 1e-3}, {1000.0, 1e-7}, {10000.0, 1e-4}},
      {{100.0, 1e-8}, {1000.0, 1e-4}, {10000.0, 1e-2}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Frame frames[2];
    for (int atOnce = 0; atOnce < 2; ++atOnce) {
      clearGraphicsScreen();
      drawPlotBackground();
      // The average before the run lies below the plot.
      setBandsInto({{100.0, 1e-12}, {1000.0, 1e-12}, {10000.0, 1e-12}}, spectrum.averagedPower);
      MeasuredCurve curve;
      for (int b = 0; b < 3; ++b) {
        setBandsInto(blocks[b], spectrum.bandPower);
        setup.curveShown = c.shownBefore[b];
        updateSpectrumDisplay(curve, 0);
        if (atOnce) framebufferVersion();  // draws what was put off
      }
      frames[atOnce] = currentFrame();
    }
    EXPECT_GT(std::count(frames[1].begin(), frames[1].end(), traceColor), 0);
    EXPECT_TRUE(frames[0] == frames[1]);
  }
}

}  // namespace
