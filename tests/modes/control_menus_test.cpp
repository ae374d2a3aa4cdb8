// The Input, Meas/Avg and Y-scale menus driven by key scripts.
#include "analyser/modes/control_menus.h"

#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "analyser/analysis/peak_hold.h"
#include "analyser/analysis/spectrum_display.h"
#include "analyser/analysis/time_signal.h"
#include "analyser/screen_layout.h"
#include "analyser/spectrum_data.h"
#include "analyser/text_fields.h"
#include "platform/keyboard.h"
#include "tests/modes/input_level_fixture.h"
#include "tests/support/analyser/plain_menu_keys.h"
#include "tests/support/platform/program_end.h"
#include "tests/support/platform/screen_text.h"

namespace {

// The main screen's peak hold, as KORVAN's main owns it; each test starts
// with it off.
PeakHold hold;

// Runs the menus on the mixer fixture's card with scripted keys. The menus work on globals (setup,
// spectrum, soundCard, the screen), so SetUp gives these a known start: a logarithmic axis from
// -100 to 0 dB and 8 averages in single mode. Expected values in the tests, such as 16 averages
// after one '+', count from there.
class ControlMenus : public MixerTest {
 protected:
  void SetUp() override {
    hold = PeakHold{};
    MixerTest::SetUp();
    // Drops keys that an earlier test may have left unread; they would otherwise answer this
    // test's first question.
    useKeyScript("");
    spectrum = SpectrumData{};
    soundCard.powerFloor = 1e-28;
    setup.pixelsPerDecade = computePixelsPerDecade();
    setup.yAxisLog = 1;
    setup.yMin = -100;
    setup.yMax = 0;
    setup.maxAverages = 8;
    setup.averageOnce = 1;
  }
  void TearDown() override {
    useKeyScript("");
    MixerTest::TearDown();
  }
  // An empty result means that the script was accepted.
  static void keys(const std::string& script) { ASSERT_EQ(useKeyScript(script), ""); }

  // A measured spectrum at -20 dB on screen with a readout above it.
  void showSpectrum() {
    spectrum.firstBand = 0;
    spectrum.bandCount = 20;
    // Six bands per decade from 20 Hz up to about 29 kHz, all at power 0.01, which is 10
    // log10(0.01) = -20 dB: a flat line.
    for (int k = 0; k < 20; ++k) {
      spectrum.bandCentre[k] = 20.0 * std::pow(10.0, k / 6.0);
      spectrum.averagedPower[k] = 0.01;
    }
    drawSpectrumCurve(false);
    // The readout is written by hand, so that tests can tell whether a menu removes it together
    // with the curve.
    showField(93, 32, 65, "Max: -20.0 dB");
    setup.curveShown = 1;
  }
  // A time trace at +50 % on screen.
  void showTimeTrace() {
    // The trigger mode has to be set along with the axis: it is what makes yScaleMenu skip its
    // linear/logarithmic question.
    setup.triggerMode = TriggerMode::time;
    setup.yAxisLog = 0;
    setup.yMin = -100;
    setup.yMax = 100;
    // The time view takes its samples from bandPower, one per point; 16384 of 32768 is the +50 %.
    for (int k = 0; k < 512; ++k) spectrum.bandPower[k] = 16384.0;
    drawTimeTrace(traceColor);
    setup.curveShown = 1;
  }
  // Counts the curve's pixels in the plot, both border rows and columns included. Zero means that
  // no curve is left on screen.
  static int tracePixels() {
    int n = 0;
    for (int y = plotTop; y <= plotTop + plotHeight; ++y)
      for (int x = plotLeft; x <= plotLeft + plotWidth; ++x) n += pixelAt(x, y) == traceColor;
    return n;
  }
  // Reads back the 13 characters of "Max: -20.0 dB" at the place where showSpectrum writes them; a
  // removed readout comes back as 13 blanks.
  static std::string readout() { return readScreenText(93, 32, 13, labelColor); }
};

TEST_F(ControlMenus, InputLevelStepsWithinTheRange) {
  useCard(4.05, 0);
  // The steps are 2 dB: 0, -2, -4, -6 and back to -4.
  keys("l---+{ENTER}");
  inputMenu(false, hold, plainKeys);
  EXPECT_EQ(setup.inputLevel, -4);
  // The level sits in the register's upper five bits, 31 being 0 dB. At -4 dB it is two steps
  // lower: 29 << 3 = 0xE8.
  EXPECT_EQ(registers[0x38], 0xE8);
  EXPECT_EQ(readScreenText(80, 463, 8, labelColor), " -4 dB  ");
  // '+' at 0 dB and '-' at the lowest level keep the value but set the mixer again.
  for (auto [start, key] : {std::pair{0, "+"}, std::pair{-62, "-"}}) {
    setup.inputLevel = static_cast<std::int16_t>(start);
    // Forgets the writes made so far, so that the count below is this menu run's alone.
    writes.clear();
    keys(std::string(key) + "{ENTER}");
    inputMenu(true, hold, plainKeys);
    EXPECT_EQ(setup.inputLevel, start);
    EXPECT_EQ(writesTo(0x38).size(), 1u) << key;
  }
}

// Settings without calibration value are passed upwards and become the floor.
TEST_F(ControlMenus, LevelStopsAboveSettingsWithoutCalibration) {
  useCard(4.05, 0);
  // The file has rows in 2 dB steps down to -62 dB, except for -20 and -22.
  folder.write("LEVTAB16.CAL", calibrationFileText(2, -62, -62, {-20, -22}));
  setup.calibrationActive = 1;
  setup.inputLevel = -16;
  // The first '-' reaches -18 dB. The second would land on -20, which has no row, so the level
  // goes back up to -18 and that becomes the floor; the third '-' is stopped there.
  keys("l---{ENTER}");
  inputMenu(false, hold, plainKeys);
  EXPECT_EQ(setup.inputLevel, -18);
  EXPECT_EQ(setup.lowestUsableLevel, -18);
  EXPECT_EQ(setup.calibrationActive, 1);
  // The volts follow the level at which the menu ended, not the one the key asked for.
  EXPECT_DOUBLE_EQ(zeroDbVolts, lineVolts(-18));
  EXPECT_EQ(readScreenText(80, 463, 8, labelColor), "-18 dB  ");
  // Switching the source gives the whole range back.
  keys("m{ENTER}l{ENTER}");
  inputMenu(false, hold, plainKeys);
  inputMenu(false, hold, plainKeys);
  EXPECT_EQ(setup.lowestUsableLevel, -62);
}

TEST_F(ControlMenus, LevelOffTheGridStaysInsideTheRange) {
  useCard(4.05, 0);
  struct Case {
    std::int16_t level;
    const char* keys;
    std::int16_t after;
  };
  // Below the range, '-' brings the level to the lowest one.
  const Case cases[] = {{-61, "-{ENTER}", -62}, {-1, "+{ENTER}", 0}, {-80, "-{ENTER}", -62}};
  for (const Case& c : cases) {
    setup.inputLevel = c.level;
    keys(c.keys);
    inputMenu(true, hold, plainKeys);
    EXPECT_EQ(setup.inputLevel, c.after) << c.level << " " << c.keys;
  }
}

TEST_F(ControlMenus, SourceSwitchOnTheEightBitMixer) {
  useCard(3.02, 0);
  // -50 dB lies below the microphone's range on this mixer, which ends at -24 dB, so the switch
  // has to raise the level.
  setup.inputLevel = -50;
  keys("m{ENTER}");
  inputMenu(false, hold, plainKeys);
  EXPECT_EQ(setup.inputIsMic, 1);
  EXPECT_EQ(setup.inputLevel, -24);
  EXPECT_EQ(setup.lowestUsableLevel, -24);
  // The source is chosen by bits 1 and 2: 0x2C has them at 10 for the microphone, 0x2E further
  // down at 11 for the line input. The remaining bits are equal.
  EXPECT_EQ(registers[0x0C], 0x2C);
  EXPECT_EQ(readScreenText(80, 447, 4, labelColor), "Mic ");
  keys("L{ENTER}");
  inputMenu(false, hold, plainKeys);
  EXPECT_EQ(setup.inputIsMic, 0);
  // Going back widens the range to -56 dB again but keeps the level; the -50 dB of before is not
  // remembered.
  EXPECT_EQ(setup.inputLevel, -24);
  EXPECT_EQ(setup.lowestUsableLevel, -56);
  EXPECT_EQ(setup.minInputLevel, -56);
  EXPECT_EQ(registers[0x0C], 0x2E);
}

TEST_F(ControlMenus, SameSourceAndReturnChangeNothing) {
  useCard(4.05, 1);
  setup.inputIsMic = 1;
  setup.inputLevel = -10;
  showSpectrum();
  keys("M{ENTER}");
  inputMenu(false, hold, plainKeys);
  // Choosing the source already in use must not touch the mixer. The measured curve therefore
  // still matches the input and stays on screen.
  EXPECT_TRUE(writes.empty());
  EXPECT_EQ(setup.inputLevel, -10);
  EXPECT_EQ(setup.curveShown, 1);
  EXPECT_GT(tracePixels(), 0);
}

// Each question of the menus stands on the command line while the menu
// waits for its answer.
TEST_F(ControlMenus, EachQuestionStandsOnTheCommandLineWhileItWaits) {
  useCard(4.05, 0);
  // Each case answers the questions before the one under test and then lets the script run dry.
  // The menus differ in their parameters, so lambdas without captures bring them to one function
  // pointer type.
  struct Case {
    const char* keys;  // the answers before the question
    void (*menu)(PeakHold&);
    const char* question;
  } cases[] = {
      {"", [](PeakHold& h) { inputMenu(false, h, plainKeys); },
       "Select <M>ic or <L>ine input [M/L]"},
      {"l", [](PeakHold& h) { inputMenu(false, h, plainKeys); },
       "Change input level with <+> or <-> (exit with <RETURN>)"},
      {"", [](PeakHold& h) { inputMenu(true, h, plainKeys); },
       "Change input level with <+> or <-> (exit with <RETURN>)"},
      {"", [](PeakHold&) { averagingMenu(false, plainKeys); },
       "Select <C>ontinous averaging or <S>top after averages mode [C/S]"},
      {"c", [](PeakHold&) { averagingMenu(false, plainKeys); },
       "Change number of averages with <+> or <-> (exit with <RETURN>)"},
      {"", [](PeakHold&) { averagingMenu(true, plainKeys); },
       "Change number of averages with <+> or <-> (exit with <RETURN>)"},
      {"", [](PeakHold& h) { yScaleMenu(h, plainKeys); },
       "Select l<i>near or l<o>garithmic amplitude scale [I/O]"},
      {"o", [](PeakHold& h) { yScaleMenu(h, plainKeys); },
       "Change upper amplitude limit with <+> or <-> (exit with <RETURN>)"},
      {"o{ENTER}", [](PeakHold& h) { yScaleMenu(h, plainKeys); },
       "Change lower amplitude limit with <+> or <-> (exit with <RETURN>)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.question);
    keys(c.keys);
    EXPECT_NE(exitCodeOf([&] { c.menu(hold); }), -1);  // waits on, until the keys run out
    // The question is padded to the field's 69 characters, so remains of a longer text shown
    // before would fail the comparison.
    EXPECT_EQ(readScreenText(80, 479, 69, accentColor),
              (c.question + std::string(69, ' ')).substr(0, 69));
  }
}

TEST_F(ControlMenus, NoMixerNoInputMenu) {
  useCard(2.01, 0);
  keys("l-{ENTER}Z");
  inputMenu(false, hold, plainKeys);
  // Without a mixer the menu must not access the card at all, not even to read.
  EXPECT_TRUE(bus.accesses.empty());
  EXPECT_EQ(setup.inputLevel, 0);
  EXPECT_EQ(readScreenText(80, 479, 60, accentColor),
            "Not supported by this soundcard! Press <RETURN> to continue!");
  EXPECT_EQ(readKeyByte(), 'Z');  // 'l' and '-' were read and dropped by the wait
}

TEST_F(ControlMenus, LevelChangeRemovesTheSpectrumAndItsReadout) {
  useCard(4.05, 0);
  showSpectrum();
  // Makes sure that there is something to remove; otherwise the checks after the menu would pass
  // on an empty screen.
  ASSERT_GT(tracePixels(), 0);
  ASSERT_EQ(readout(), "Max: -20.0 dB");
  keys("l-{ENTER}");
  inputMenu(false, hold, plainKeys);
  EXPECT_EQ(tracePixels(), 0);
  EXPECT_EQ(readout(), std::string(13, ' '));
  EXPECT_EQ(setup.curveShown, 0);
}

TEST_F(ControlMenus, SourceChangeRemovesTheTimeTrace) {
  useCard(4.05, 0);
  // The same rule in the time view, where the curve to remove is a trace drawn by drawTimeTrace.
  showTimeTrace();
  ASSERT_GT(tracePixels(), 0);
  keys("m{ENTER}");
  inputMenu(false, hold, plainKeys);
  EXPECT_EQ(tracePixels(), 0);
  EXPECT_EQ(setup.curveShown, 0);
}

TEST_F(ControlMenus, AveragingKeepsTheSpectrum) {
  showSpectrum();
  // Averaging settings do not alter the input, so unlike a level change they must leave every
  // curve pixel in place.
  const int before = tracePixels();
  keys("c+{ENTER}");
  averagingMenu(false, plainKeys);
  EXPECT_EQ(setup.averageOnce, 0);
  EXPECT_EQ(setup.maxAverages, 16);
  EXPECT_EQ(tracePixels(), before);
  EXPECT_EQ(readout(), "Max: -20.0 dB");
  EXPECT_EQ(setup.curveShown, 1);
  EXPECT_EQ(readScreenText(240, 447, 9, labelColor), "Continous");
  EXPECT_EQ(readScreenText(240, 463, 8, labelColor), " 0 of 16");
}

// One menu run per key; the values after each.
std::vector<int> averagesAfterKeys(const char* key, int times) {
  std::vector<int> values;
  for (int i = 0; i < times; ++i) {
    EXPECT_EQ(useKeyScript(std::string(key) + "{ENTER}"), "");
    averagingMenu(true, plainKeys);
    values.push_back(setup.maxAverages);
  }
  return values;
}

TEST_F(ControlMenus, AveragesDoubleAndHalveWithinOneTo64) {
  setup.maxAverages = 10;
  // The value doubles only while it is below 64. From 10 this goes past 64: 40 still doubles to
  // 80, and 80 then stays.
  EXPECT_EQ(averagesAfterKeys("+", 4), (std::vector<int>{20, 40, 80, 80}));
  setup.maxAverages = 10;
  // Halving drops the remainder, 5 to 2, and stops at 1.
  EXPECT_EQ(averagesAfterKeys("-", 4), (std::vector<int>{5, 2, 1, 1}));
  setup.maxAverages = 64;
  EXPECT_EQ(averagesAfterKeys("+", 1), (std::vector<int>{64}));
  // Doubling 0 would stay at 0 for ever, so '+' has to lead to 1 first.
  setup.maxAverages = 0;  // hand-edited file
  EXPECT_EQ(averagesAfterKeys("+", 2), (std::vector<int>{1, 2}));
  // The mode's letters in either case.
  for (const auto& [key, once, shown] : {std::tuple{"s", 1, "Single   "},
                                         {"C", 0, "Continous"},
                                         {"S", 1, "Single   "},
                                         {"c", 0, "Continous"}}) {
    keys(std::string(key) + "{ENTER}");
    averagingMenu(false, plainKeys);
    EXPECT_EQ(setup.averageOnce, once) << key;
    EXPECT_EQ(readScreenText(240, 447, 9, labelColor), shown) << key;
  }
}

// The limit after each of several menu runs with one key on one adjuster.
std::vector<int> limitsAfterKeys(const char* axis, const char* key, bool upper, int times) {
  std::vector<int> values;
  for (int i = 0; i < times; ++i) {
    // The menu asks for the upper limit first and the lower one second. For '-' on the lower limit
    // of a dB axis the script is "o{ENTER}-{ENTER}"; on the upper limit it is "o-{ENTER}{ENTER}".
    std::string script =
        std::string(axis) + (upper ? key : "") + "{ENTER}" + (upper ? "" : key) + "{ENTER}";
    EXPECT_EQ(useKeyScript(script), "");
    yScaleMenu(hold, plainKeys);
    values.push_back(upper ? setup.yMax : setup.yMin);
  }
  return values;
}

struct AdjusterCase {
  const char* name;
  std::int16_t log, yMin, yMax;
  const char* key;
  bool upper;
  std::vector<int> expected;  // the last value repeats: the end of the step list
};

// Deriving from ControlMenus gives each parameter set the same fresh start and the key helpers.
class AmplitudeAdjuster : public ControlMenus,
                          public ::testing::WithParamInterface<AdjusterCase> {};

TEST_P(AmplitudeAdjuster, WalksTheStepList) {
  const AdjusterCase& c = GetParam();
  setup.yAxisLog = c.log;
  setup.yMin = c.yMin;
  setup.yMax = c.yMax;
  const int times = static_cast<int>(c.expected.size());
  EXPECT_EQ(limitsAfterKeys(c.log ? "o" : "i", c.key, c.upper, times), c.expected);
  // An adjuster changes the range by moving its own limit only; the opposite limit has to be where
  // the case put it.
  const std::int16_t other = c.upper ? setup.yMin : setup.yMax;
  EXPECT_EQ(other, c.upper ? c.yMin : c.yMax);
}

// The list holds ranges, not limits: the moved limit is the fixed one plus or minus the next
// range. With -100 fixed, '-' on the upper limit takes the ranges 80, 70, 60, 50, 40, 35, 30, 25
// and 20 dB, so it ends at -80. A range of zero or an upside-down one starts from the smallest: 20
// dB, or 4 on the linear axis, where 100/100 becomes 100/104.
INSTANTIATE_TEST_SUITE_P(
    BothAxes, AmplitudeAdjuster,
    ::testing::Values(
        AdjusterCase{"log_upper_plus", 1, -100, 0, "+", true, {20, 40, 40}},
        AdjusterCase{"log_upper_minus",
                     1,
                     -100,
                     0,
                     "-",
                     true,
                     {-20, -30, -40, -50, -60, -65, -70, -75, -80, -80}},
        AdjusterCase{"log_lower_plus",
                     1,
                     -100,
                     0,
                     "+",
                     false,
                     {-80, -70, -60, -50, -40, -35, -30, -25, -20, -20}},
        AdjusterCase{"log_lower_minus", 1, -100, 0, "-", false, {-120, -140, -140}},
        AdjusterCase{"linear_upper_plus",
                     0,
                     0,
                     500,
                     "+",
                     true,
                     {600, 700, 800, 1000, 1200, 1400, 2000, 2500, 3000, 3500, 3500}},
        AdjusterCase{"linear_lower_minus",
                     0,
                     0,
                     500,
                     "-",
                     false,
                     {-100, -200, -300, -500, -700, -900, -1500, -2000, -2500, -3000, -3000}},
        AdjusterCase{"linear_upper_minus_to_smallest", 0, 0, 10, "-", true, {8, 7, 6, 5, 4, 4}},
        // Ranges no key can reach (hand-edited file) move to the nearest
        // reachable range first: 90 dB lies between 80 and 100 and takes 80.
        AdjusterCase{"log_90_upper_plus", 1, -90, 0, "+", true, {-10, 10, 30}},
        AdjusterCase{"log_90_lower_minus", 1, -90, 0, "-", false, {-80, -100, -120}},
        AdjusterCase{"log_zero_range", 1, 0, 0, "-", true, {20, 20}},
        AdjusterCase{"log_upside_down", 1, 0, -50, "-", false, {-70, -75}},
        AdjusterCase{"linear_zero_range", 0, 100, 100, "+", true, {104, 105}},
        AdjusterCase{"linear_odd_range", 0, 0, 333, "+", true, {350, 400}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ControlMenus, ReturnAtOnceKeepsAnUnreachableRange) {
  setup.yMin = -90;
  // No '+' or '-' is pressed here. The move to a reachable range belongs to those keys, so merely
  // passing through the menu leaves -90 alone.
  keys("o{ENTER}{ENTER}");
  yScaleMenu(hold, plainKeys);
  EXPECT_EQ(setup.yMin, -90);
  EXPECT_EQ(setup.yMax, 0);
}

TEST_F(ControlMenus, SwitchingTheAxisResetsTheLimits) {
  setup.yMin = -60;
  setup.yMax = -20;
  keys("o{ENTER}{ENTER}");  // the type already set keeps the limits
  yScaleMenu(hold, plainKeys);
  EXPECT_EQ(setup.yMin, -60);
  EXPECT_EQ(setup.yMax, -20);
  // A real change of type replaces both limits by that axis's defaults, since dB limits mean
  // nothing in percent. Going back to dB later gives -100 and 0, not the -60 and -20 set above.
  keys("I{ENTER}{ENTER}");
  yScaleMenu(hold, plainKeys);
  EXPECT_EQ(setup.yAxisLog, 0);
  EXPECT_EQ(setup.yMin, 0);
  EXPECT_EQ(setup.yMax, 500);
  EXPECT_EQ(readScreenText(320, 447, 9, labelColor), "linear   ");
  EXPECT_EQ(readScreenText(320, 463, 7, labelColor), "  0/500");
  keys("O{ENTER}{ENTER}");
  yScaleMenu(hold, plainKeys);
  EXPECT_EQ(setup.yAxisLog, 1);
  EXPECT_EQ(setup.yMin, -100);
  EXPECT_EQ(setup.yMax, 0);
}

TEST_F(ControlMenus, TimeViewAsksNoQuestion) {
  showTimeTrace();
  // The first key already goes to the upper limit's adjuster: the range grows from 200 to 250,
  // hence 150. Reading 'Z' afterwards shows that the menu took exactly the three keys before it.
  keys("+{ENTER}{ENTER}Z");
  yScaleMenu(hold, plainKeys);
  EXPECT_EQ(readKeyByte(), 'Z');
  EXPECT_EQ(setup.yAxisLog, 0);
  EXPECT_EQ(setup.yMax, 150);
  EXPECT_EQ(setup.yMin, -100);
  // The trace is off until the next measurement.
  EXPECT_EQ(tracePixels(), 0);
}

TEST_F(ControlMenus, ScaleChangeRedrawsTheSpectrumAtTheNewScale) {
  showSpectrum();
  keys("o-{ENTER}{ENTER}");  // 0 dB -> -20 dB at the top: the curve lies on the top row
  yScaleMenu(hold, plainKeys);
  // Unlike the time trace, the spectrum is drawn again at once, so it still counts as shown.
  EXPECT_EQ(setup.curveShown, 1);
  // The range shrinks from 100 to 80 dB, which puts the flat -20 dB curve exactly at the upper
  // limit. A curve left at the old scale would lie a fifth of the plot's height lower.
  int onTopRow = 0;
  for (int x = plotLeft; x < plotLeft + plotWidth; ++x)
    onTopRow += pixelAt(x, plotTop) == traceColor;
  EXPECT_GT(onTopRow, 0);
  EXPECT_GT(tracePixels(), 0);
}

}  // namespace
