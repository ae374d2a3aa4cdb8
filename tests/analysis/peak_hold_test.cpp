// The peak hold: per band the largest block since it was switched on or
// restarted, its curve drawn in XOR with the measured one.
#include "analyser/analysis/peak_hold.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "analyser/analysis/spectrum_display.h"
#include "tests/analysis/spectrum_display_fixture.h"

namespace {

using Frame = std::vector<std::uint8_t>;

Frame currentFrame() {
  return Frame(framebufferPixels(), framebufferPixels() + 640 * 480);
}

int pixelsOfColor(int color) {
  int count = 0;
  for (int i = 0; i < 640 * 480; ++i) count += framebufferPixels()[i] == color;
  return count;
}

class PeakHoldTest : public SpectrumDisplayFixture {
 protected:
  // One block of the measurement loop with these band powers at 1, 2 and
  // 4 kHz; each block is the whole average.
  void block(double p1, double p2, double p4) {
    setBandsInto({{1000.0, p1}, {2000.0, p2}, {4000.0, p4}}, spectrum.bandPower);
    notePeakHoldCurve(hold);
    updateSpectrumDisplay(curve, 0);
    updatePeakHold(hold);
    setup.curveShown = 1;
  }
  std::vector<double> peaks() const {
    return std::vector<double>(hold.power, hold.power + spectrum.bandCount);
  }
  PeakHold hold;
  MeasuredCurve curve;
};

TEST_F(PeakHoldTest, EachBandKeepsItsLargestBlock) {
  block(1e-2, 1e-6, 1e-4);  // before the hold: not held
  switchPeakHold(hold);
  block(1e-5, 1e-6, 1e-4);
  block(1e-3, 1e-7, 1e-5);
  block(1e-4, 1e-8, 1e-3);
  EXPECT_EQ(peaks(), (std::vector<double>{1e-3, 1e-6, 1e-3}));
  EXPECT_EQ(hold.blocks, 3);
  // A new Start begins again with the next block.
  restartPeakHold(hold);
  block(1e-6, 1e-6, 1e-6);
  EXPECT_EQ(peaks(), (std::vector<double>{1e-6, 1e-6, 1e-6}));
  // Off, nothing is taken; on again, it begins anew.
  switchPeakHold(hold);
  block(1.0, 1.0, 1.0);
  EXPECT_EQ(hold.blocks, 0);
  switchPeakHold(hold);
  block(1e-9, 1e-9, 1e-9);
  EXPECT_EQ(peaks(), (std::vector<double>{1e-9, 1e-9, 1e-9}));
}

// The hold's curve lies where its powers are and goes without a trace: off,
// the plot is as with the measured curve alone.
TEST_F(PeakHoldTest, CurveComesAndGoesInXor) {
  block(1e-5, 1e-5, 1e-5);
  const Frame measuredOnly = currentFrame();
  const int curvePixels = pixelsOfColor(traceColor);
  ASSERT_GT(curvePixels, 80);
  switchPeakHold(hold);
  block(1e-1, 1e-1, 1e-1);  // -10 dB: row 34 of the plot
  block(1e-5, 1e-5, 1e-5);  // the measured curve back at -50 dB
  EXPECT_EQ(pixelAt(45 + column(1000.0), 34 + 34), peakHoldColor);
  EXPECT_EQ(pixelAt(45 + column(4000.0), 34 + 34), peakHoldColor);
  EXPECT_EQ(pixelsOfColor(peakHoldColor), curvePixels);
  EXPECT_EQ(pixelsOfColor(traceColor), curvePixels);
  // Both curves away and back, as a redraw of the plot does it.
  drawMeasuredCurves(hold);
  EXPECT_EQ(pixelsOfColor(peakHoldColor) + pixelsOfColor(traceColor), 0);
  drawMeasuredCurves(hold);
  EXPECT_EQ(pixelsOfColor(peakHoldColor), curvePixels);
  switchPeakHold(hold);
  EXPECT_EQ(currentFrame(), measuredOnly);
}

// With as many bands as the records hold, the hold's curve still goes
// without a trace: a band beyond the last is neither taken nor drawn.
TEST_F(PeakHoldTest, HoldOverEveryBandGoesWithoutATrace) {
  auto blockOfEveryBand = [this](double loud) {
    std::vector<std::pair<double, double>> bands;
    for (int k = 0; k < maxBands; ++k)
      bands.push_back({20.0 * std::pow(1000.0, k / (maxBands - 1.0)), k % 7 == 0 ? loud : 1e-6});
    setBandsInto(bands, spectrum.bandPower);
    notePeakHoldCurve(hold);
    updateSpectrumDisplay(curve, 0);
    updatePeakHold(hold);
    setup.curveShown = 1;
  };
  blockOfEveryBand(1e-6);
  const Frame measuredOnly = currentFrame();
  switchPeakHold(hold);
  blockOfEveryBand(1e-1);
  blockOfEveryBand(1e-3);
  blockOfEveryBand(1e-6);
  EXPECT_GT(pixelsOfColor(peakHoldColor), 0);
  switchPeakHold(hold);
  EXPECT_TRUE(currentFrame() == measuredOnly);
}

// A silent band is held at the floor, as the measured curve is: neither
// curve goes below the floor's row (-60 dB here).
TEST_F(PeakHoldTest, HeldCurveStopsAtTheFloor) {
  soundCard.powerFloor = 1e-6;
  switchPeakHold(hold);
  block(1e-1, 0.0, 0.0);
  block(1e-5, 0.0, 1e-2);
  block(1e-4, 0.0, 0.0);
  EXPECT_GT(pixelsOfColor(peakHoldColor), 0);
  const int floorRow = 34 + 204;
  for (int y = floorRow + 1; y < 480; ++y) {
    for (int x = 45; x <= 547; ++x) ASSERT_EQ(pixelAt(x, y), 0) << x << "," << y;
  }
}

// Where the hold lies on the measured curve only the measured one is drawn:
// a steady signal keeps its colour.
TEST_F(PeakHoldTest, HoldOnTheMeasuredCurveLeavesItsColour) {
  block(1e-5, 1e-5, 1e-5);
  const Frame measuredOnly = currentFrame();
  switchPeakHold(hold);
  block(1e-5, 1e-5, 1e-5);
  block(1e-5, 1e-5, 1e-5);
  EXPECT_EQ(currentFrame(), measuredOnly);
  // A louder block at 4 kHz: the hold shows where it differs.
  block(1e-5, 1e-5, 1e-1);
  block(1e-5, 1e-5, 1e-5);
  EXPECT_GT(pixelsOfColor(peakHoldColor), 0);
  switchPeakHold(hold);
  EXPECT_EQ(currentFrame(), measuredOnly);
}

// Switching the hold draws only what the view shows: the compare curve is
// copied again where the hold's curve went, and nothing is drawn where the
// view has neither (the time view, or a hold with no block yet).
TEST_F(PeakHoldTest, SwitchingTheHoldDrawsOnlyWhatTheViewShows) {
  struct Case {
    const char* name;
    TriggerMode view;
    int holdBlocks;  // blocks the hold takes before it is switched off
    bool compareDrawn;
  } cases[] = {{"spectrum view, hold with a curve", TriggerMode::spectrum, 2, true},
               {"spectrum view, hold without a block", TriggerMode::spectrum, 0, false},
               {"time view, hold with its blocks", TriggerMode::time, 2, false},
               {"time view, hold without a block", TriggerMode::time, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clearGraphicsScreen();
    hold = PeakHold{};
    setup.triggerMode = TriggerMode::spectrum;
    setup.curveShown = 0;
    setup.fileType = 1;
    spectrum.compareCount = 2;
    spectrum.compareFrequency[0] = 1000.0;
    spectrum.compareFrequency[1] = 4000.0;
    spectrum.compareValue[0] = spectrum.compareValue[1] = 1e-5 * zeroDbVolts * zeroDbVolts;
    switchPeakHold(hold);
    // A loud block, then a quiet one: the hold lies above the measured curve.
    for (int b = 0; b < c.holdBlocks; ++b)
      b == 0 ? block(1e-1, 1e-3, 1e-1) : block(1e-5, 1e-5, 1e-5);
    // The view as the screen shows it now, without the compare curve.
    setup.triggerMode = c.view;
    clearGraphicsScreen();
    if (c.view == TriggerMode::spectrum) drawMeasuredCurves(hold);
    const Frame before = currentFrame();
    EXPECT_EQ(pixelsOfColor(peakHoldColor) > 0,
              c.view == TriggerMode::spectrum && c.holdBlocks > 0);
    switchPeakHold(hold);
    EXPECT_FALSE(hold.on);
    EXPECT_EQ(pixelsOfColor(peakHoldColor), 0);
    EXPECT_EQ(pixelsOfColor(compareColor) > 0, c.compareDrawn);
    if (!c.compareDrawn) {
      EXPECT_TRUE(currentFrame() == before);
    }
  }
  setup.triggerMode = TriggerMode::spectrum;
  setup.fileType = 0;
}

}  // namespace
