// The measurement loop and the level meter against the emulated card.
#include "analyser/shell/measurement_loop.h"

#include <gtest/gtest.h>

#include <string>

#include "analyser/analyser_setup.h"
#include "analyser/analysis/band_grid.h"
#include "analyser/analysis/peak_hold.h"
#include "analyser/analysis/plot_mapping.h"
#include "analyser/analysis/spectrum_display.h"
#include "analyser/key_dialogue.h"
#include "analyser/modes/input_level.h"
#include "analyser/screen/level_acquisition.h"
#include "analyser/screen_layout.h"
#include "analyser/shell/menu_key_actions.h"
#include "analyser/spectrum_data.h"
#include "emulator/machine.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "soundcard/dsp_protocol.h"
#include "soundcard/sample_buffers.h"
#include "soundcard/sound_card_config.h"
#include "tests/support/analyser/screen_check.h"
#include "tests/support/soundcard/card_description.h"

namespace {

// The main screen's peak hold, as KORVAN's main owns it; each test starts
// with it off.
PeakHold hold;

constexpr double blockMs = 4096 * 1000.0 / 44100;  // 92.9 ms

class MeasurementLoop : public ::testing::Test {
 protected:
  void SetUp() override {
    hold = PeakHold{};
    useKeyScript("");
  }
  void TearDown() override {
    freeSampleBuffers();
    useKeyScript("");
    closeGraphicsMode();
  }
  // An SB16 with line as given, set up as KORVAN's start-up leaves it.
  void startWith(const std::string& line, int blasterDma16 = 5) {
    ASSERT_EQ(configureMachine("sb16 line=" + line), "");
    describeSb16Card(static_cast<std::uint8_t>(blasterDma16));
    ASSERT_EQ(resetDsp(), 1);
    setProgramDefaults();
    setup.averageOnce = 1;
    setup.maxAverages = 8;
    setup.yMin = -100;
    setup.yMax = 100;
    allocateSampleBuffers(setup.pageFrame == 2);
    ASSERT_EQ(initGraphicsMode(), 0);
    setLevelRange(0);
    applyInputSettings(0, 0);
  }
  static void keys(const std::string& script) { ASSERT_EQ(useKeyScript(script), ""); }
  // Emulated milliseconds taken by what runs.
  template <typename F>
  static double millisecondsOf(F run) {
    const std::uint64_t start = emulatedMicroseconds();
    run();
    return (emulatedMicroseconds() - start) / 1000.0;
  }
  // Emulated milliseconds of a measurement in the time view (no spectrum
  // needed) while script is typed.
  static double timeViewMeasurementMs(const std::string& script) {
    setup.triggerMode = TriggerMode::time;
    keys(script);
    return millisecondsOf([] { runMeasurement(hold); });
  }
  // The average counter the ended measurement leaves, and the key typed after
  // the script's wait still unread.
  static void expectEndedWithCounter(const char* counter) {
    EXPECT_TRUE(fieldShows(240, 463, 9, counter));
    EXPECT_EQ(readKeyByte(), 'z');
  }
};

TEST_F(MeasurementLoop, LevelReadingsRecord1024SamplesMeasurementsTheBlock) {
  startWith("sine:1000:0.3");
  const double level = millisecondsOf([] { acquireWithLevel(1024); });
  EXPECT_GE(level, 1024 * 1000.0 / 44100);
  EXPECT_LT(level, 40);
  bool landed = false;
  const double block = millisecondsOf([&landed] { landed = acquireWithLevel(4096); });
  EXPECT_GE(block, blockMs);
  EXPECT_LT(block, blockMs + 20);
  EXPECT_TRUE(landed);
}

TEST_F(MeasurementLoop, OverloadFollowsTheLatestBlock) {
  startWith("square:1000:2.0");  // twice the line input's full scale
  acquireWithLevel(1024);
  EXPECT_EQ(overload, 1);
  ASSERT_EQ(configureMachine("sb16 line=sine:1000:0.3"), "");
  ASSERT_EQ(resetDsp(), 1);
  applyInputSettings(0, 0);
  acquireWithLevel(1024);
  EXPECT_EQ(overload, 0);
  // The bar shows the sine's excursion around the centre row.
  EXPECT_EQ(pixelAt(623, plotTop + plotHeight / 2), accentColor);
  EXPECT_EQ(pixelAt(623, plotTop + 1), plotColor);
}

TEST_F(MeasurementLoop, SingleAveragingEndsAfterItsBlocks) {
  startWith("sine:1000:0.3");
  setup.maxAverages = 4;
  const double ms = timeViewMeasurementMs("{WAIT:100000}z");
  EXPECT_GE(ms, 4 * blockMs);
  EXPECT_LT(ms, 5 * blockMs);
  EXPECT_EQ(setup.curveShown, 1);
  EXPECT_TRUE(fieldShows(0, 447, 8, "Start"));
  expectEndedWithCounter(" 0 of  4");
}

TEST_F(MeasurementLoop, StopKeyEndsAfterTheBlockInHand) {
  startWith("sine:1000:0.3");
  setup.maxAverages = 16;
  const double ms = timeViewMeasurementMs("s{WAIT:100000}z");
  EXPECT_GE(ms, blockMs);
  EXPECT_LT(ms, 2 * blockMs);
  // The one block is the average: the trace holds its samples as recorded.
  for (int k = 0; k < 512; k += 37)
    EXPECT_DOUBLE_EQ(
        spectrum.bandPower[k],
        static_cast<std::int16_t>(sampleBuffer[2 * k] | (sampleBuffer[2 * k + 1] << 8)))
        << k;
  expectEndedWithCounter(" 0 of 16");
}

TEST_F(MeasurementLoop, ContinuousAveragingRunsUntilTheStopKeyNotOnExtendedKeys) {
  startWith("sine:1000:0.3");
  setup.averageOnce = 0;
  setup.maxAverages = 1;
  // DEL is 0 and 0x53, the code of 'S'.
  const double ms = timeViewMeasurementMs("{DEL}{F1}{WAIT:500}s{WAIT:100000}z");
  EXPECT_GE(ms, 500);
  EXPECT_LT(ms, 500 + 2 * blockMs);
  expectEndedWithCounter(" 0 of  1");
}

TEST_F(MeasurementLoop, LostBlockIsReportedAndEndsTheMeasurement) {
  startWith("sine:1000:0.3", 6);  // BLASTER.ENV names a channel the card does not use
  setup.triggerMode = TriggerMode::time;
  setup.averageOnce = 0;
  // The message comes in three pieces, each waiting for RETURN.
  keys("{ENTER}{ENTER}{ENTER}z");
  runMeasurement(hold);
  EXPECT_EQ(setup.curveShown, 0);
  EXPECT_TRUE(fieldShows(0, 447, 8, "Start"));
  EXPECT_EQ(readKeyByte(), 'z');
}

TEST_F(MeasurementLoop, CompareCurveIsWholeAgainAfterTheMeasurement) {
  startWith("sine:1000:0.3");
  setup.yAxisLog = 1;
  setup.yMax = 0;
  setup.yMin = -100;
  setup.maxAverages = 2;
  setup.fileType = 1;
  setup.pixelsPerDecade = computePixelsPerDecade();
  buildFrequencyAxis();
  // A flat compare curve at -50 dB, which the sine's peak crosses.
  spectrum.compareCount = spectrum.bandCount;
  for (int k = 0; k < spectrum.bandCount; ++k) {
    spectrum.compareFrequency[k] = spectrum.bandCentre[k];
    spectrum.compareValue[k] = 1e-5;
  }
  paintScreen(plotColor);
  drawSpectrumCurve(true);
  const int left =
      plotLeft + frequencyColumn(spectrum.bandCentre[spectrum.firstBand], setup.pixelsPerDecade);
  int row = -1;
  for (int y = plotTop; y <= plotTop + plotHeight; ++y)
    if (pixelAt(left + 1, y) == compareColor) row = y;
  ASSERT_GT(row, 0);
  const auto compareLine = [&] { return screenArea(left + 1, row, 500, row); };
  const auto drawn = compareLine();

  keys("{WAIT:100000}z");
  runMeasurement(hold);
  EXPECT_EQ(setup.curveShown, 1);
  EXPECT_EQ(compareLine(), drawn);
  // The measured curve is on screen: it crossed the compare line.
  drawSpectrumCurve(false);
  EXPECT_NE(compareLine(), drawn);
  EXPECT_EQ(readKeyByte(), 'z');
}

// The menus of the running program meter while they wait for a key; the
// dialogue by itself does not.
class MenuWait : public MeasurementLoop {
 protected:
  static bool meterShowsSignal() { return pixelAt(623, plotTop + plotHeight / 2) == accentColor; }
};

TEST_F(MenuWait, TheLevelMeterRunsUntilTheKeyComes) {
  for (const bool actions : {true, false}) {
    startWith("sine:1000:0.3");
    const MenuKeyActions menu = actions ? menuKeyActionsFor(hold) : MenuKeyActions{};
    keys("{WAIT:300}ax");
    const double ms = millisecondsOf([&menu] { EXPECT_EQ(selectKey("x", menu), 0); });
    EXPECT_EQ(meterShowsSignal(), actions);
    EXPECT_GE(ms, 300);
    // A wait for RETURN meters only when asked to.
    paintScreen(plotColor);
    keys("{WAIT:300}{ENTER}");
    waitForReturn();
    EXPECT_FALSE(meterShowsSignal()) << actions;
    keys("{WAIT:300}{ENTER}");
    waitForReturnWithMeter(menu);
    EXPECT_EQ(meterShowsSignal(), actions);
    freeSampleBuffers();
    closeGraphicsMode();
  }
}

TEST_F(MenuWait, AfterALostBlockTheMeterRestsUntilTheKey) {
  startWith("sine:1000:0.3", 6);  // no block lands
  const MenuKeyActions menu = menuKeyActionsFor(hold);
  // The message of the lost block takes the three RETURNs; a meter that
  // went on would lose another block and take the x and the z as well.
  keys("{WAIT:10}{ENTER}{ENTER}{ENTER}{WAIT:2000}xz");
  EXPECT_EQ(selectKey("x", menu), 0);
  EXPECT_EQ(readKeyByte(), 'z');
}

TEST_F(MenuWait, QuestionMarkOpensTheInfoBoxAndTheMenuGoesOnWaiting) {
  startWith("sine:1000:0.3");
  const MenuKeyActions menu = menuKeyActionsFor(hold);
  setup.yMin = -100;
  setup.maxAverages = 8;
  showCommandLine("Number of averages (exit with <RETURN>)");
  // The box takes the '+' to close; the adjuster then gets the '-'.
  keys("?+-z");
  EXPECT_EQ(selectKey(adjusterKeys(), menu), 1);
  EXPECT_EQ(readKeyByte(), 'z');
  // Closing the box redrew the plot and wrote the main prompt.
  EXPECT_TRUE(fieldShows(80, 479, 69, mainPrompt));
}

}  // namespace
