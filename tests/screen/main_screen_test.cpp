/*
 * Draws the main screen into the framebuffer and checks it by single pixels and by text read back
 * from the picture. Most tests set fields of the shared setup and spectrum, call a full draw, a
 * redraw or one field's function, and compare fixed positions. The full draw stops at the info box
 * and needs a scripted key, while the redraw needs none. Text is read by its top row, which lies
 * eight rows above the baseline that showField takes. Axis divisions and the start of graphics
 * mode are tested without the fixture, as they need no drawn screen.
 */
#include "analyser/screen/main_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "analyser/analyser_setup.h"
#include "analyser/analysis/peak_hold.h"
#include "analyser/screen/screen_fill.h"
#include "analyser/screen_layout.h"
#include "analyser/spectrum_data.h"
#include "analyser/text_fields.h"
#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/host.h"
#include "platform/keyboard.h"
#include "soundcard/sound_card_config.h"
#include "tests/support/analyser/screen_setup.h"
#include "tests/support/platform/blank_console.h"
#include "tests/support/platform/screen_text.h"

namespace {

// The main screen's peak hold, as KORVAN's main owns it; each test starts
// with it off.
PeakHold hold;

// Text of n characters written left/top at (left, top) in the label colour.
std::string labelAt(int left, int top, int n) {
  return screenTextAt(left, top, n, labelColor);
}

class MainScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    hold = PeakHold{};
    useKeyScript("");
    ASSERT_EQ(initGraphicsMode(), 0);
    resetScreenSetup();
    setup.bandsPerDecade = 20;
    soundCard.powerFloor = 1e-28;
    // The panel a full draw leaves, for the tests that only redraw.
    fillArea(0, 0, screenWidth - 1, screenHeight - 1, panelColor);
  }
  void TearDown() override {
    closeGraphicsMode();
    useKeyScript("");
  }
  // The full draw, with one key to close the info box.
  static void drawFullScreen() {
    // The script is renewed for each full draw, because drawing the panels uses up the key.
    // Without it the program would end inside the info box.
    ASSERT_EQ(useKeyScript("x"), "");
    drawMainScreenPanels(hold);
    drawMainScreenPlot(hold);
  }
  static void expectOutline(int left, int top, int right, int bottom, int color) {
    for (int x = left; x <= right; ++x) {
      EXPECT_EQ(pixelAt(x, top), color) << x << "," << top;
      EXPECT_EQ(pixelAt(x, bottom), color) << x << "," << bottom;
    }
    for (int y = top; y <= bottom; ++y) {
      EXPECT_EQ(pixelAt(left, y), color) << left << "," << y;
      EXPECT_EQ(pixelAt(right, y), color) << right << "," << y;
    }
  }
};

TEST(ComputeYDivisions, FollowsTheAxisRules) {
  struct Case {
    int log, yMin, yMax, divisions;
  };
  // The results fit a step that grows until at most seven divisions remain. On the log axis 30 / 5
  // gives 6, 70 / 10 gives 7 and 80 / 20 gives 4, but the step stays at 20 beyond that, so 200
  // gives 10. On the linear axis 3999 / 500 is cut to 7, while 4000 / 500 would be 8 and moves on
  // to 4000 / 1000 = 4.
  const Case cases[] = {
      {1, -100, 0, 5},
      {1, -30, 0, 6},
      {0, 0, 500, 5},
      {0, -100, 100, 4},
      {1, -200, 0, 10},
      {1, -50, 20, 7},
      {1, -80, 0, 4},
      {0, 0, 7, 7},
      {0, 0, 3999, 7},
      {1, -5, 0, 1},
      // Ranges without a division: only the two end labels.
      {1, -4, 0, 0},
      {1, 0, 0, 0},
      {0, 0, 0, 0},
      {1, 0, -30, 0},
      {0, 50, -50, 0},
      // Beyond seven steps of 500 the 1-2-5 series goes on.
      {0, 0, 4000, 4},
      {0, 0, 8000, 4},
      {0, -20000, 20000, 4},
  };
  for (const Case& c : cases) {
    // The limits are 16-bit, but their distance need not be: -20000 to 20000 spans 40000, so the
    // subtraction has to be done in a wider type.
    setup.yAxisLog = static_cast<std::int16_t>(c.log);
    setup.yMin = static_cast<std::int16_t>(c.yMin);
    setup.yMax = static_cast<std::int16_t>(c.yMax);
    computeYDivisions();
    EXPECT_EQ(setup.yDivisions, c.divisions)
        << (c.log ? "log " : "linear ") << c.yMin << ".." << c.yMax;
  }
}

TEST_F(MainScreen, PlotAndLevelMeterFrames) {
  drawFullScreen();
  expectOutline(44, 33, 548, 375, accentColor);
  EXPECT_EQ(pixelAt(45, 35), plotColor);
  EXPECT_EQ(pixelAt(43, 200), panelColor);
  EXPECT_EQ(pixelAt(549, 200), panelColor);
  // The meter's zero line at row 204 is halfway between the frame rows 33 and 375. Its labels all
  // end at column 612, for example 588 + 3 * 8 and 580 + 4 * 8, so the shorter ones start further
  // right.
  expectOutline(615, 33, 631, 375, accentColor);
  for (int x = 616; x <= 630; ++x) {
    EXPECT_EQ(pixelAt(x, 204), accentColor) << x;
    EXPECT_EQ(pixelAt(x, 34), plotColor) << x;
    EXPECT_EQ(pixelAt(x, 374), plotColor) << x;
    EXPECT_EQ(pixelAt(x, 203), plotColor) << x;
  }
  EXPECT_EQ(pixelAt(614, 100), panelColor);
  EXPECT_EQ(pixelAt(632, 100), panelColor);
  EXPECT_EQ(labelAt(588, 34, 3), "100");
  EXPECT_EQ(labelAt(604, 200, 1), "0");
  EXPECT_EQ(labelAt(580, 366, 4), "-100");
  EXPECT_EQ(labelAt(619, 24, 1), "%");
}

TEST_F(MainScreen, TitleVersionPanelAndCommandLine) {
  drawFullScreen();
  EXPECT_EQ(labelAt(12, 4, 76),
            "1/n-OCTAVE REAL-TIME-ANALYZER FOR SOUNDBLASTER(TM)-PRO COMPATIBLE SOUNDCARDS");
  // The 25 characters are 200 pixels wide and start at 196, which centres them on column 296, the
  // middle of the plot frame from 44 to 548.
  EXPECT_EQ(labelAt(196, 24, 25), "V1.0 (more info with '?')");
  for (int x = 0; x < 640; ++x) EXPECT_EQ(pixelAt(x, 15), labelColor) << x;
  // The panel reaches every edge of the screen.
  for (int x = 0; x < 640; ++x) {
    EXPECT_EQ(pixelAt(x, 0), panelColor) << x;
    EXPECT_EQ(pixelAt(x, 479), panelColor) << x;
  }
  for (int y = 16; y < 418; ++y) {
    EXPECT_EQ(pixelAt(0, y), panelColor) << y;
    EXPECT_EQ(pixelAt(639, y), panelColor) << y;
  }
  // The titles, one per column (the panel lines run between them).
  const char* titles[] = {"CONTROL",  "Input",   "File",
                          "Meas/Avg", "Y-scale", "ACQUISITION PARAMETER"};
  // A column is 80 pixels wide, which is ten characters, but the panel line at its pixel 76
  // crosses the tenth. Nine are therefore compared, and the long last title is read whole
  // afterwards.
  for (int column = 0; column < 6; ++column)
    EXPECT_EQ(labelAt(80 * column, 423, 9), std::string(titles[column]).substr(0, 9));
  EXPECT_EQ(labelAt(400, 423, 30), titles[5]);
  EXPECT_EQ(labelAt(0, 439, 5), "Start");
  EXPECT_EQ(labelAt(0, 455, 4), "Exit");
  EXPECT_EQ(labelAt(0, 471, 8), "COMMAND:");
  EXPECT_EQ(screenTextAt(80, 471, 69, accentColor), mainPrompt);
  for (int y : {418, 434, 466}) EXPECT_EQ(pixelAt(320, y), labelColor) << y;
  // The column lines end above the separator at row 466, so the command line below has the full
  // width without a break.
  for (int x : {76, 156, 236, 316, 396}) {
    EXPECT_EQ(pixelAt(x, 419), labelColor) << x;
    EXPECT_EQ(pixelAt(x, 465), labelColor) << x;
    EXPECT_EQ(pixelAt(x, 467), panelColor) << x;
  }
}

TEST_F(MainScreen, HotKeysAreUnderlinedBelowTheirLetter) {
  drawFullScreen();
  // Each underline is on the row just below its letter: titles start at row 423 and end at 430, so
  // their line is on 431. In the same way 447 belongs to Start and 463 to Exit.
  const int underlines[][2] = {{80, 431}, {160, 431}, {240, 431}, {320, 431}, {0, 447}, {0, 463}};
  for (const auto& at : underlines) {
    for (int x = at[0]; x <= at[0] + 7; ++x) EXPECT_EQ(pixelAt(x, at[1]), labelColor) << x;
    EXPECT_EQ(pixelAt(at[0] + 8, at[1]), panelColor) << at[0];
    // At column 0 there is no pixel to the left to compare.
    if (at[0] > 0) {
      EXPECT_EQ(pixelAt(at[0] - 1, at[1]), panelColor) << at[0];
    }
  }
  EXPECT_EQ(pixelAt(400, 431), panelColor);  // ACQUISITION PARAMETER has no hot key
  EXPECT_EQ(pixelAt(0, 431), panelColor);    // nor has CONTROL
}

TEST_F(MainScreen, FrequencyLabelsSitAtTheirColumns) {
  drawFullScreen();
  struct Label {
    const char* text;
    int x;
  };
  // The axis is logarithmic with about 148 columns to a decade: 100 Hz is at 200, 1 kHz at 347 and
  // 10 kHz at 495. A doubling adds about 44, as from 200 to 244.
  const Label centred[] = {{"20", 96},   {"50", 155},  {"100", 200}, {"200", 244}, {"500", 303},
                           {"1k0", 347}, {"2k0", 392}, {"5k0", 450}, {"10k", 495}};
  for (const Label& label : centred) {
    int n = static_cast<int>(std::strlen(label.text));
    EXPECT_EQ(labelAt(label.x - 4 * n, 378, n), label.text);
  }
  // The label for 10 Hz is not centred: its column is 52, and 52 - 8 = 44 would put the text on
  // the frame. It starts at the first column inside instead.
  EXPECT_EQ(labelAt(45, 378, 2), "10");
  EXPECT_EQ(labelAt(547 - 32, 378, 4), "[Hz]");
}

TEST_F(MainScreen, TimeViewLabelsShowTheTraceDuration) {
  struct Case {
    std::uint16_t rate;
    const char* duration;
  };
  // The duration shown goes with the inverse of the rate, so halving the rate roughly doubles it
  // from 12 to 23 to 46 ms.
  const Case cases[] = {{44100, "12"}, {22050, "23"}, {11025, "46"}};
  for (std::int16_t mode = 2; mode <= 4; ++mode) {
    for (const Case& c : cases) {
      setup.sampleRate = c.rate;
      // The loop runs over the trigger modes 1, 2 and 3, all of which show time instead of
      // frequency.
      setup.triggerMode = static_cast<TriggerMode>(mode - 1);
      drawFullScreen();
      EXPECT_EQ(labelAt(45, 378, 1), "0");
      EXPECT_EQ(labelAt(280, 378, 4), "[ms]");
      EXPECT_EQ(labelAt(547 - 16, 378, 2), c.duration) << c.rate;
      // Column 88 is where the label 20 would start, as its centre is 96 and it is 16 pixels wide.
      EXPECT_EQ(labelAt(88, 378, 2), "");  // no frequency labels
    }
  }
}

TEST_F(MainScreen, DottedGridInTheSpectrumView) {
  drawMainScreen();
  // One column for each of 10 to 90 Hz, 100 to 900 Hz and 1 to 9 kHz in single steps of the
  // decade, then 10 and 20 kHz. The lines are dotted every fourth row from 34, so rows 34 and 38
  // are lit and 35 and 37 are not.
  const std::set<int> columns = {52,  96,  122, 141, 155, 167, 177, 185, 193, 200,
                                 244, 270, 288, 303, 314, 324, 333, 340, 347, 392,
                                 418, 436, 450, 462, 472, 481, 488, 495, 539};
  for (int x = 45; x <= 547; ++x) {
    int expected = columns.count(x) ? accentColor : plotColor;
    EXPECT_EQ(pixelAt(x, 34), expected) << x;
    EXPECT_EQ(pixelAt(x, 38), expected) << x;
    EXPECT_EQ(pixelAt(x, 35), plotColor) << x;
    EXPECT_EQ(pixelAt(x, 37), plotColor) << x;
  }
  // Horizontal lines at the four intermediate labels, dotted from x = 45.
  for (int y : {102, 170, 238, 306}) {
    // Five divisions share the 340 rows from 34 to 374, which makes 68 rows each: 34 + 68 = 102,
    // then 170, 238 and 306.
    EXPECT_EQ(pixelAt(45, y), accentColor) << y;
    EXPECT_EQ(pixelAt(46, y), plotColor) << y;
    EXPECT_EQ(pixelAt(49, y), accentColor) << y;
    EXPECT_EQ(pixelAt(50, y - 1), plotColor) << y;
  }
  EXPECT_EQ(pixelAt(60, 103), plotColor);
}

TEST_F(MainScreen, LogarithmicYLabelsAndUnit) {
  drawMainScreen();
  EXPECT_EQ(labelAt(18, 34, 3), "  0");
  // Inner labels start four rows above their grid line, 102 - 4 = 98, so that they are centred on
  // it. The two end labels are shifted to stay within the frame's height, at 34 and 366. All end
  // at column 42, which is why the four characters of -100 start at 10 and not 18.
  EXPECT_EQ(labelAt(18, 98, 3), "-20");
  EXPECT_EQ(labelAt(18, 166, 3), "-40");
  EXPECT_EQ(labelAt(18, 234, 3), "-60");
  EXPECT_EQ(labelAt(18, 302, 3), "-80");
  EXPECT_EQ(labelAt(10, 366, 4), "-100");
  EXPECT_EQ(labelAt(45, 24, 4), "[dB]");
}

TEST_F(MainScreen, LinearTimeViewAxisWithoutGrid) {
  setup.triggerMode = TriggerMode::time;
  setup.yAxisLog = 0;
  setup.yMin = -100;
  setup.yMax = 100;
  drawMainScreen();
  EXPECT_EQ(labelAt(18, 34, 3), "100");
  // Four divisions make 85 rows each: 34 + 85 = 119, and the label starts four rows higher at 115.
  EXPECT_EQ(labelAt(18, 115, 3), " 50");
  EXPECT_EQ(labelAt(18, 200, 3), "  0");
  EXPECT_EQ(labelAt(18, 285, 3), "-50");
  EXPECT_EQ(labelAt(10, 366, 4), "-100");
  EXPECT_EQ(labelAt(45, 24, 3), "[%]");
  // The time view has no grid and no curve is set to be shown, so every pixel inside the frame
  // must be plain. The assertion stops at the first wrong one instead of reporting thousands.
  for (int y = 34; y <= 374; ++y)
    for (int x = 45; x <= 547; ++x) ASSERT_EQ(pixelAt(x, y), plotColor) << x << "," << y;
}

TEST_F(MainScreen, UnitLabelByAxisCalibrationAndImpedance) {
  struct Case {
    int log, calibrated, impedance;
    const char* unit;
  };
  // Calibration changes [dB] to [dBV] and [%] to [mV]. The impedance flag leaves the uncalibrated
  // log axis at [dB], but gives [Ohm] on the calibrated linear one.
  const Case cases[] = {{1, 0, 0, "[dB]"}, {1, 1, 0, "[dBV]"}, {1, 0, 1, "[dB]"},
                        {0, 0, 0, "[%]"},  {0, 1, 0, "[mV]"},  {0, 1, 1, "[Ohm]"}};
  for (const Case& c : cases) {
    setup.yAxisLog = static_cast<std::int16_t>(c.log);
    setup.yMin = 0;
    setup.yMax = 100;
    setup.calibrationActive = static_cast<std::int16_t>(c.calibrated);
    setup.impedanceRequested = static_cast<std::int16_t>(c.impedance);
    drawMainScreen();
    // Five characters are read even for shorter units, so a bracket left from [dBV] would show
    // when [dB] follows it.
    EXPECT_EQ(labelAt(45, 24, 5), c.unit);
  }
}

TEST_F(MainScreen, RedrawReplacesTheOldLabels) {
  drawFullScreen();
  setup.yAxisLog = 0;
  setup.yMin = 0;
  setup.yMax = 500;
  drawMainScreen();
  EXPECT_EQ(labelAt(18, 34, 3), "500");
  EXPECT_EQ(labelAt(18, 98, 3), "400");
  EXPECT_EQ(labelAt(18, 302, 3), "100");
  // The new label is padded to the width of the old one; a lone 0 would leave part of -100
  // standing beside it.
  EXPECT_EQ(labelAt(10, 366, 4), "   0");
  EXPECT_EQ(labelAt(45, 24, 5), "[%]");
  EXPECT_EQ(labelAt(320, 455, 9), "  0/500");
  EXPECT_EQ(labelAt(320, 439, 9), "linear");
}

TEST_F(MainScreen, ShownCurveIsRedrawnAndTheReadoutCleared) {
  spectrum.bandCount = 2;
  spectrum.bandCentre[0] = 100;
  spectrum.bandCentre[1] = 1000;
  // A power of 1e-5 is -50 dB, half of the axis from 0 to -100, so the curve runs at row 34 + 170
  // = 204. The compare value 1e-2 below is -20 dB, one division down at row 102.
  spectrum.averagedPower[0] = spectrum.averagedPower[1] = 1e-5;
  setup.curveShown = 1;
  drawFullScreen();
  EXPECT_EQ(pixelAt(200, 204), traceColor);
  EXPECT_EQ(labelAt(93, 24, 65), "");  // the version line went with the readout field
  // The compare curve in the spectrum view only.
  setup.curveShown = 0;
  setup.fileType = 1;
  spectrum.compareCount = 2;
  spectrum.compareFrequency[0] = 100;
  spectrum.compareFrequency[1] = 1000;
  spectrum.compareValue[0] = spectrum.compareValue[1] = 1e-2;
  drawMainScreen();
  // Column 300 lies between the two points at 200 and 347, so it shows the line joining them. Row
  // 102 also carries a dotted grid line, but its dots are at 45, 49 and so on, which misses 300.
  EXPECT_EQ(pixelAt(300, 34 + 68), compareColor);
  EXPECT_EQ(pixelAt(300, 204), plotColor);
  setup.triggerMode = TriggerMode::time;
  drawMainScreen();
  EXPECT_EQ(pixelAt(300, 34 + 68), plotColor);
}

TEST_F(MainScreen, AcquisitionFieldFormats) {
  struct Case {
    std::uint16_t rate, block;
    double spacing;
    const char* window;
    const char* sampling;
    const char* blockLine;
  };
  // The bracket holds the line spacing and its inverse: 44100 / 4096 = 10.8 Hz gives 1000 / 10.77
  // = 93 ms. The row with a spacing of 10.0 does not match its rate and block size on purpose of
  // the check: it shows 100 ms, so the value comes from spectrum.lineSpacing and is not worked out
  // again.
  const Case cases[] = {
      {44100, 4096, 44100.0 / 4096, "Hanning", "Fsample=44100Hz (10.8Hz/ 93ms)",
       "BlkSize= 4096   Hanning-Window"},
      // 31 characters: the last one lies beyond the right edge of the screen.
      {11025, 16384, 11025.0 / 16384, "Blackman", "Fsample=11025Hz (0.67Hz/1486ms",
       "BlkSize=16384   Blackman-Windo"},
      {44100, 1024, 10.0, "Uniform", "Fsample=44100Hz (10.0Hz/100ms)",
       "BlkSize= 1024   Uniform-Window"},
      {22050, 2048, 22050.0 / 2048, "Hamming", "Fsample=22050Hz (10.8Hz/ 93ms)",
       "BlkSize= 2048   Hamming-Window"},
      {11025, 1024, 11025.0 / 1024, "Hanning", "Fsample=11025Hz (10.8Hz/ 93ms)",
       "BlkSize= 1024   Hanning-Window"},
  };
  for (const Case& c : cases) {
    setup.sampleRate = c.rate;
    setup.blockSize = c.block;
    spectrum.lineSpacing = c.spacing;
    std::strcpy(setup.windowName, c.window);
    showAcquisitionField(0);  // anything but -1 draws nothing
    showAcquisitionField(-1);
    EXPECT_EQ(labelAt(400, 439, 30), c.sampling);
    EXPECT_EQ(labelAt(400, 455, 30), c.blockLine);
  }
  std::vector<std::uint8_t> before(framebufferPixels(), framebufferPixels() + 640 * 480);
  // The new spacing would change the text if it were drawn, so an equal framebuffer proves that 0
  // draws nothing.
  spectrum.lineSpacing = 1.0;
  showAcquisitionField(0);
  EXPECT_EQ(std::vector<std::uint8_t>(framebufferPixels(), framebufferPixels() + 640 * 480),
            before);
}

TEST_F(MainScreen, AveragingAndScaleFieldsRewriteTheFirstLineOnlyOnChange) {
  setup.averageOnce = 0;
  // The first argument is the earlier state, compared with setup.averageOnce. As -1 equals neither
  // 0 nor 1, it forces the first line to be written; the counts on the second line are written on
  // each call.
  showAveragingField(-1, 0, 20);
  EXPECT_EQ(labelAt(240, 439, 9), "Continous");
  EXPECT_EQ(labelAt(240, 455, 9), " 0 of 20");
  setup.averageOnce = 1;
  showAveragingField(0, 7, 20);
  EXPECT_EQ(labelAt(240, 439, 9), "Single");
  EXPECT_EQ(labelAt(240, 455, 9), " 7 of 20");
  // Same state as before: the first line is left alone.
  showField(240, 447, 9, "marker");
  showAveragingField(1, 12, 100);
  EXPECT_EQ(labelAt(240, 439, 9), "marker");
  EXPECT_EQ(labelAt(240, 455, 9), "12 of 100");

  showScaleField(-1);
  EXPECT_EQ(labelAt(320, 439, 9), "log.[dB]");
  EXPECT_EQ(labelAt(320, 455, 9), "-100/  0");
  showField(320, 447, 9, "marker");
  setup.yMin = -30;
  // The axis type is unchanged, so the marker stays, but the new lower limit must still reach the
  // second line.
  showScaleField(1);
  EXPECT_EQ(labelAt(320, 439, 9), "marker");
  EXPECT_EQ(labelAt(320, 455, 9), "-30/  0");
}

TEST_F(MainScreen, FileFieldByFileType) {
  std::strcpy(setup.compFileName, "KITCHEN");
  std::strcpy(setup.refFileName, "MICREF");
  struct Case {
    int fileType;
    const char* kind;
    const char* name;
  };
  // The order matters: 3 has to clear the name left by 2, and the 7 finds blanks because the 0
  // before it cleared both lines.
  const Case cases[] = {{1, "Compare", "KITCHEN"},
                        {2, "Reference", "MICREF"},
                        {3, "Comp/Ref", ""},
                        {0, "", ""},
                        {7, "", ""}};  // any other value leaves the column as it was
  for (const Case& c : cases) {
    setup.fileType = static_cast<std::int16_t>(c.fileType);
    showFileField();
    EXPECT_EQ(labelAt(160, 439, 9), c.kind) << c.fileType;
    EXPECT_EQ(labelAt(160, 455, 9), c.name) << c.fileType;
  }
}

// Each status field rewrites only its own box (from its left edge over
// eight pixels per character, the nine rows above its baseline): the panel's
// lines between the columns and the fields beside them stay whole, after the
// full draw and after each field's own redraw.
TEST_F(MainScreen, StatusFieldsChangeOnlyTheirOwnBoxes) {
  struct Case {
    const char* name;
    std::int16_t fileType;
    void (*show)();
    int x, width;  // of both its fields, at the baselines 447 and 463
  } cases[] = {
      {"file, none", 0, showFileField, 160, 9},
      {"file, compare", 1, showFileField, 160, 9},
      {"file, reference", 2, showFileField, 160, 9},
      {"file, both", 3, showFileField, 160, 9},
      {"averaging", 3, [] { showAveragingField(-1, 64, 64); }, 240, 9},
      {"scale", 3, [] { showScaleField(-1); }, 320, 9},
      {"acquisition", 3, [] { showAcquisitionField(-1); }, 400, 30},
  };
  // Names of eight characters nearly fill the nine that the field has, so a box drawn too wide
  // would touch the line beside it.
  std::strcpy(setup.compFileName, "KITCHEN8");
  std::strcpy(setup.refFileName, "MICREF12");
  setup.yMin = -100;
  drawFullScreen();
  // The full draw's fields leave the lines between the columns whole.
  for (int x : {76, 156, 236, 316, 396}) {
    for (int y = 419; y <= 465; ++y) EXPECT_EQ(pixelAt(x, y), labelColor) << x << "," << y;
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The copy is taken anew for each case, so a field is compared with the screen its predecessor
    // left and not with the full draw.
    const std::vector<std::uint8_t> before(framebufferPixels(), framebufferPixels() + 640 * 480);
    setup.fileType = c.fileType;
    c.show();
    const std::uint8_t* after = framebufferPixels();
    for (int y = 0; y < 480; ++y) {
      for (int x = 0; x < 640; ++x) {
        // The box includes one column beyond its characters: 160 + 72 = 232, still short of the
        // panel line at 236. Its rows are 438 to 446 and 454 to 462.
        const bool inField = x >= c.x && x <= c.x + 8 * c.width &&
                             ((y >= 447 - 9 && y < 447) || (y >= 463 - 9 && y < 463));
        if (!inField) {
          ASSERT_EQ(after[y * 640 + x], before[y * 640 + x]) << x << "," << y;
        }
      }
    }
  }
}

TEST_F(MainScreen, FullDrawWaitsForTheInfoBoxKey) {
  ASSERT_EQ(useKeyScript(""), "");
  try {
    // With no key in the script, the wait ends the program by throwing ProgramEnd. Returning
    // normally would mean that no key was asked for.
    drawMainScreenPanels(hold);
    FAIL() << "the info box did not wait for a key";
  } catch (const ProgramEnd&) {
  }
  // The box is on the half-drawn screen: no control panel yet.
  EXPECT_EQ(pixelAt(124, 121), accentColor);
  EXPECT_EQ(labelAt(0, 423, 7), "");
}

TEST(InitGraphics, StartsOrReportsEachFailureOnTheConsole) {
  struct Case {
    GraphicsDriver driver;
    std::vector<std::string> rows;
  };
  const Case cases[] = {
      {{GraphicsAdapter::vga, false},
       {"Error during registration of graphic driver: Invalid device driver file",
        "Please press any key!"}},
      {{GraphicsAdapter::hercules, true},
       {"Error during initialization of graphic driver: Graphics hardware not detected",
        "Please press any key!"}},
      {{GraphicsAdapter::ega, true},
       {"No VGA card with 640*480 pixel resolution detected!The program does only work in this"
        " resolution!I'm sorry for this. Please press any key!"}},
  };
  for (const Case& c : cases) {
    blankConsole();
    useKeyScript("");
    // Two keys are scripted but one should be used: the x answers the message and the y must still
    // be there afterwards.
    ASSERT_EQ(useKeyScript("xy"), "");
    int code = -1;
    try {
      initGraphics(c.driver);
    } catch (const ProgramEnd& end) {
      code = end.code;
    }
    EXPECT_EQ(code, 1);
    EXPECT_EQ(readKeyByte(), 'y');  // one key was read
    std::string screen = consoleScreenText();
    // Without line breaks the screen is one string of 80 characters per row, so a message that
    // wraps can be compared in one piece.
    screen.erase(std::remove(screen.begin(), screen.end(), '\n'), screen.end());
    std::size_t at = 0;
    for (const std::string& row : c.rows) {
      EXPECT_EQ(screen.substr(at, row.size()), row);
      // Moves on to the start of the next screen row. A message of 71 characters advances by 80,
      // one of 138 takes two rows and advances by 160.
      at += (row.size() + 79) / 80 * 80;
    }
  }
  blankConsole();
  useKeyScript("");
  // No key is scripted here, as a successful start shows no message and must not wait.
  initGraphics(vgaGraphicsDriver);
  EXPECT_TRUE(graphicsActive());
  closeGraphicsMode();
}

}  // namespace
