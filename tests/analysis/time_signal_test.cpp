/*
 * Checks the time view in two halves: findTraceStart, which picks the sample where the trace
 * begins, and timeSignalStep with drawTimeTrace, which average blocks and plot them. The tests
 * fill a SampleBlock and then call the code under test, which takes no samples as arguments. The
 * mean trace is kept in spectrum.bandPower, and the scale comes from the setup's yMin and yMax in
 * percent of full scale. The time view tests need the graphics mode, since they read the drawn
 * rows back as pixels.
 */
#include "analyser/analysis/time_signal.h"

#include <gtest/gtest.h>

#include "analyser/analyser_setup.h"
#include "analyser/analysis/trigger_search.h"
#include "analyser/screen_layout.h"
#include "analyser/spectrum_data.h"
#include "platform/graphics.h"
#include "tests/analysis/sample_block.h"
#include "tests/support/analyser/analyser_records.h"
#include "tests/support/analyser/screen_check.h"

namespace {

constexpr TriggerMode rising = TriggerMode::risingEdge;
constexpr TriggerMode falling = TriggerMode::fallingEdge;

// The step at i is sample i + 1 minus sample i, and the result is i - 20, or 0 if no step of the
// wanted sign is found. The cases put the searched range at 20 to blockSize - 514: with 1024
// samples step 510 gives 490, while step 511 is not seen.
TEST(TriggerSearch, StartsTwentySamplesBeforeTheSteepestStep) {
  const struct {
    const char* what;
    TriggerMode mode;
    std::vector<std::pair<int, int>> steps;  // sample i + 1 - sample i at i
    int blockSize, start;
  } cases[] = {
      {"rising step", rising, {{100, 1000}}, 4096, 80},
      {"falling step", falling, {{100, -1000}}, 4096, 80},
      {"rising ignores a fall", rising, {{100, -1000}}, 4096, 0},
      {"falling ignores a rise", falling, {{100, 1000}}, 4096, 0},
      {"steepest of two", rising, {{100, 500}, {300, 900}}, 4096, 280},
      {"equal steps: the earlier", rising, {{300, 900}, {700, 900}}, 4096, 280},
      {"equal falls: the earlier", falling, {{300, -900}, {700, -900}}, 4096, 280},
      {"before sample 20 unseen", rising, {{19, 30000}, {50, 10}}, 4096, 30},
      {"last searched step", rising, {{510, 100}}, 1024, 490},
      {"beyond the searched range", rising, {{511, 100}}, 1024, 0},
      {"last step of a long block", falling, {{16384 - 514, -5}}, 16384, 16384 - 534},
  };
  for (const auto& c : cases) {
    SampleBlock block(4.05);
    int level = 0, next = 0;
    for (int i = 0; i < c.blockSize; ++i) {
      // The sample is stored before the step is added, so the new level first shows at i + 1.
      // Steps must be listed in ascending order, because next moves on only when its step is
      // reached.
      block.set(i, level);
      if (next < static_cast<int>(c.steps.size()) && c.steps[next].first == i)
        level += c.steps[next++].second;
    }
    EXPECT_EQ(findTraceStart(c.mode, c.blockSize), c.start) << c.what;
  }
}

TEST(TriggerSearch, NoTriggerAndConstantSignalStartAtZero) {
  SampleBlock block(4.05);
  block.fill(0, 4096, 1234);
  EXPECT_EQ(findTraceStart(rising, 4096), 0);
  EXPECT_EQ(findTraceStart(falling, 4096), 0);
  // This spike has a steep rise and a steep fall, so the zeros below come from the mode and not
  // from a flat signal.
  block.set(200, 30000);
  EXPECT_EQ(findTraceStart(TriggerMode::time, 4096), 0);
  EXPECT_EQ(findTraceStart(TriggerMode::spectrum, 4096), 0);
  // A falling ramp has no positive step.
  for (int i = 0; i < 4096; ++i) block.set(i, 20000 - 10 * i);
  EXPECT_EQ(findTraceStart(rising, 4096), 0);
}

TEST(TriggerSearch, EightBitStepsAreMultiplesOf256) {
  SampleBlock block(3.02);
  block.fill(0, 4096, 0);
  block.setByte(400, 129);  // +256
  block.setByte(401, 129);
  // The rise is (255 - 128) * 256 = 32512 at step 599, which beats the 256 at step 399; 599 - 20 =
  // 579.
  block.setByte(600, 255);  // steepest rise, from 128 at 599
  EXPECT_EQ(findTraceStart(rising, 4096), 579);
  EXPECT_EQ(findTraceStart(falling, 4096), 580);  // 255 back to 128 after 600
}

class TimeView : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(initGraphicsMode(), 0);
    paintScreen(plotColor);
    resetAnalyserRecords();
    setup.blockSize = 1024;
    // In this mode the trace starts at sample 0, so point i of bandPower stands for sample i in
    // the expected values.
    setup.triggerMode = TriggerMode::time;
    setup.yMin = -100;
    setup.yMax = 100;
  }
  void TearDown() override { closeGraphicsMode(); }
};

// The argument is the number of blocks already in the mean, so block n enters with weight 1 / (n +
// 1). Point 0 goes 0, then (0 + 600) / 2 = 300, then (0 + 600 - 900) / 3 = -100.
TEST_F(TimeView, TraceIsTheMeanOfTheBlocksOfTheCycle) {
  SampleBlock block(4.05);
  for (int i = 0; i < 1024; ++i) block.set(i, i);
  timeSignalStep(0);
  EXPECT_DOUBLE_EQ(spectrum.bandPower[0], 0.0);  // sample 0 counts as recorded
  EXPECT_DOUBLE_EQ(spectrum.bandPower[511], 511.0);
  setup.curveShown = 1;
  for (int i = 0; i < 1024; ++i) block.set(i, 3 * i + 600);
  timeSignalStep(1);
  EXPECT_DOUBLE_EQ(spectrum.bandPower[0], 300.0);
  EXPECT_DOUBLE_EQ(spectrum.bandPower[100], (100 + 900) / 2.0);
  block.fill(0, 1024, -900);
  timeSignalStep(2);
  EXPECT_DOUBLE_EQ(spectrum.bandPower[0], (0 + 600 - 900) / 3.0);
  // n = 0 starts a new average.
  timeSignalStep(0);
  EXPECT_DOUBLE_EQ(spectrum.bandPower[0], -900.0);
  EXPECT_DOUBLE_EQ(spectrum.bandPower[511], -900.0);
}

// With limits -100 and 100 a level of p percent lies in row (100 - p) / 200 * 340, so 0 gives row
// 170.
TEST_F(TimeView, RowsFollowThePercentScale) {
  SampleBlock block(4.05);
  block.fill(0, 1024, 0);
  timeSignalStep(0);
  // 0 lies in row 170 of the plot, across the whole width.
  for (int x = 0; x <= 501; ++x) EXPECT_EQ(pixelAt(plotLeft + x, plotTop + 170), traceColor) << x;
  EXPECT_EQ(pixelAt(plotLeft + 502, plotTop + 170), plotColor);
  EXPECT_EQ(pixelAt(plotLeft + 100, plotTop + 169), plotColor);
  EXPECT_EQ(drawColor(), accentColor);

  // Erasing in the plot colour leaves the plot clean; 32767 lies in row 0
  // and -32768 in row 340.
  setup.curveShown = 1;
  block.fill(0, 256, 32767);
  block.fill(256, 1024, -32768);
  timeSignalStep(0);
  EXPECT_EQ(pixelAt(plotLeft + 100, plotTop + 170), plotColor);
  EXPECT_EQ(pixelAt(plotLeft + 100, plotTop), traceColor);
  EXPECT_EQ(pixelAt(plotLeft + 400, plotTop + 340), traceColor);
  // The step between points 255 and 256 (columns 250 and 251) crosses the middle.
  EXPECT_TRUE(pixelAt(plotLeft + 250, plotTop + 170) == traceColor ||
              pixelAt(plotLeft + 251, plotTop + 170) == traceColor);

  // Erasing draws the same points again in the background colour, so bandPower and the limits must
  // still be those of the trace on the screen.
  drawTimeTrace(plotColor);
  for (int y = plotTop; y <= plotTop + plotHeight; ++y)
    for (int x = plotLeft; x <= plotLeft + plotWidth; ++x)
      ASSERT_EQ(pixelAt(x, y), plotColor) << x << "," << y;
}

TEST_F(TimeView, TraceIsClippedToThePlot) {
  SampleBlock block(4.05);
  paintScreen(5);
  setup.yMin = -10;
  setup.yMax = 10;
  // Near 100 % on a scale of -10 to 10 the row would be about -1530; colour 5 around the plot
  // would reveal a line drawn just above it.
  block.fill(0, 1024, 32767);  // far above the top
  timeSignalStep(0);
  for (int x = 0; x < screenWidth; ++x) EXPECT_EQ(pixelAt(x, plotTop - 1), 5) << x;
  // Equal limits draw nothing and divide by nothing.
  setup.yMin = setup.yMax = 0;
  drawTimeTrace(traceColor);
  EXPECT_EQ(drawColor(), accentColor);
  // The narrowest range there is, one percent, shows the trace: 0 on the
  // bottom row.
  setup.yMax = 1;
  block.fill(0, 1024, 0);
  timeSignalStep(0);
  for (int x = 0; x <= 501; x += 50)
    EXPECT_EQ(pixelAt(plotLeft + x, plotTop + 340), traceColor) << x;
}

}  // namespace
