/*
 * Shows each help or introduction screen on an emulated text console and compares chosen rows with
 * the expected wording. The fixture fills the console with old text first, so a screen that failed
 * to clear it would leave traces. Two keys are queued: the screen must take the first to end its
 * wait, and the closing check finds the second still unread. The introductions must also raise
 * their own request flag in the shared setup and leave the other at 0.
 */
#include "analyser/shell/help_screens.h"

#include <gtest/gtest.h>

#include <string>

#include "analyser/analyser_setup.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "tests/support/platform/blank_console.h"
#include "tests/support/platform/screen_text.h"

namespace {

// Rows and columns count from 1. Trailing blanks are cut, so an empty row reads as "" and
// expectations need no padding.
std::string row(int n) {
  std::string text;
  for (int column = 1; column <= consoleColumns; ++column)
    text += static_cast<char>(consoleCharAt(column, n));
  return withoutTrailingBlanks(text);
}

class HelpScreens : public ::testing::Test {
 protected:
  void SetUp() override {
    blankConsole();
    useKeyScript("");
    setProgramDefaults();
    // Whatever was on the console before is cleared away.
    consoleWrite("left over from before\nand more");
    // The 'a' is for the screen's wait; the 'b' shows that no further key was taken.
    ASSERT_EQ(useKeyScript("ab"), "");
  }
  void TearDown() override { useKeyScript(""); }

  // One key was taken after the closing line; the next output starts on
  // a line of its own.
  static void expectClosingLine(int n) {
    EXPECT_EQ(row(n), "Press any key to continue!");
    EXPECT_EQ(consoleCursorColumn(), 1);
    ASSERT_TRUE(keyWaiting());
    EXPECT_EQ(readKeyByte(), 'b');
  }
};

TEST_F(HelpScreens, OptionHelp) {
  showOptionHelp();
  EXPECT_EQ(row(1), "Parameters may be passed over to the program in the form:");
  EXPECT_EQ(row(3), "The '-' sign may be ommitted or alternatively replaced by a '/' sign");
  EXPECT_EQ(row(4), "");
  EXPECT_EQ(row(6), "?  - display this help screen");
  EXPECT_EQ(row(14), "t* - shows 512 samples (trigger setting *: +, -,  ; Default: )");
  EXPECT_EQ(row(16),
            "x  - exchange channels Left<->Right for Line Input (CT1745-mixer/SB16-card only)");
  EXPECT_EQ(row(17), "");
  EXPECT_EQ(row(18), "In the main menu <H> switches the peak hold on and off (light red curve).");
  EXPECT_EQ(row(19),
            "In the main menu <L> switches the sound level meter and its readout on and off.");
  expectClosingLine(20);
  EXPECT_EQ(setup.calibrationRequested, 0);
  EXPECT_EQ(setup.impedanceRequested, 0);
}

TEST_F(HelpScreens, CalibrationIntroduction) {
  showCalibrationIntro();
  EXPECT_EQ(setup.calibrationRequested, 1);
  EXPECT_EQ(setup.impedanceRequested, 0);
  // Its 25 lines fill the console; the line end after the key has scrolled
  // the first one away.
  EXPECT_EQ(row(1), "");
  EXPECT_EQ(row(2), "You have selected the 'Calibration Mode' which will move your computer and");
  EXPECT_EQ(row(11), "  will provide during the calibration procedure a 1000 Hz sine signal with");
  EXPECT_EQ(row(22), "that is used as a reference spectrum by the command File/Load/Reference");
  EXPECT_EQ(row(23), "");
  expectClosingLine(24);
}

TEST_F(HelpScreens, ImpedanceIntroduction) {
  showImpedanceIntro();
  EXPECT_EQ(setup.impedanceRequested, 1);
  EXPECT_EQ(setup.calibrationRequested, 0);
  // Unlike the calibration text, this one ends without scrolling: the banner is still on row 1
  // when the closing line stands on row 24.
  EXPECT_EQ(row(1),
            "#########################  IMPEDANCE MEASUREMENT MODE #########################");
  EXPECT_EQ(row(15), "   Only up to 50% of the maximum input level in that range should be used.");
  EXPECT_EQ(row(22), "You will be guided step by step through the measurement by the program.");
  EXPECT_EQ(row(23), "");
  expectClosingLine(24);
}

}  // namespace
