// The calibration mode run in the analyser on the emulated card: what it
// leaves of the setup, the mixer, the tone and the lookup.
#include "analyser/modes/calibration_mode.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "analyser/screen/level_acquisition.h"
#include "soundcard/block_acquisition.h"
#include "soundcard/calibration_lookup.h"
#include "tests/modes/mode_fixture.h"
#include "tests/modes/saved_fields.h"
#include "tests/support/analyser/plain_menu_keys.h"
#include "tests/support/analyser/screen_check.h"
#include "tests/support/common/calibration_file_text.h"
#include "tests/support/common/file_size_limit.h"
#include "tests/support/common/folder_listing.h"
#include "tests/support/common/png_image.h"

namespace {

// Prompts 1 and 2, the line reading, prompt 4, prompts 5 and 6, the
// microphone reading, prompt 8.
constexpr const char* calibrationKeys =
    "{ENTER}{ENTER}0.0566{ENTER}{ENTER}{ENTER}{ENTER}0.0018{ENTER}{ENTER}";

class CalibrationMode : public ModeTest {
 protected:
  // A user's setup quite unlike the one the mode measures with.
  void useUserSetup(std::int16_t mic, std::int16_t level) {
    setup.sampleRate = 22050;
    setup.blockSize = 2048;
    setup.bandsPerDecade = 10;
    setup.windowType = 3;
    buildFrequencyAxis();
    useUserDisplayAndInput(mic, level);
    setup.calibrationRequested = 1;
  }
  // The calibration file is written, and levels stay relative.
  void expectWrittenWithoutVolts(const char* file) {
    EXPECT_TRUE(folder.exists(file));
    EXPECT_EQ(setup.calibrationActive, 0);
    EXPECT_EQ(zeroDbVolts, 1.0);
  }
  // Every sample of a block recorded now is 0: the tone is off.
  static bool inputSilent() {
    if (acquireBlock(1024, setup.sampleRate) != 0) return false;
    for (int i = 0; i < 2048; ++i)
      if (sampleBuffer[i] != 0) return false;
    return true;
  }
};

TEST_F(CalibrationMode, LeavesTheSetupOfBeforeWithTheNewFileLookedUp) {
  startWith("sb16 line=lineout mic=lineout");
  useUserSetup(1, -10);
  const auto before = savedFields();
  keys(std::string(calibrationKeys) + "{WAIT:100000}z");
  runCalibration(plainKeys);

  EXPECT_EQ(savedFields(), before);
  EXPECT_EQ(setup.calibrationRequested, 0);
  EXPECT_EQ(setup.calibrationActive, 1);
  EXPECT_EQ(setup.curveShown, 0);
  EXPECT_EQ(setup.yDivisions, 5);
  EXPECT_DOUBLE_EQ(spectrum.lineSpacing, 22050.0 / 2048);
  ASSERT_TRUE(folder.exists("LEVTAB16.CAL"));
  double volts = 0.0;
  ASSERT_EQ(lookupCalibration(1, -10, &volts), 1);
  EXPECT_GT(volts, 0.0);
  EXPECT_EQ(zeroDbVolts, volts);
  // The microphone at -10 dB on the mixer, and the FM tone silent.
  EXPECT_EQ(readMixer(0x3D), 0x01);
  EXPECT_EQ(readMixer(0x3A) & 0xF8, 0xD0);
  EXPECT_TRUE(inputSilent());
  EXPECT_TRUE(fieldShows(80, 479, 69, mainPrompt));
  EXPECT_EQ(readKeyByte(), 'z');  // no key more than the prompts' was taken
}

// The CT1345's level range follows the input: after the microphone sweep
// the restored line input has its own again. Its 8-bit samples lose the
// tone below -28 dB, so the new file moves the restored -40 dB up to the
// lowest setting it holds volts for.
TEST_F(CalibrationMode, RestoredInputGetsItsLevelRangeBack) {
  startWith("sbpro line=lineout mic=lineout", 3.02, 8);
  useUserSetup(0, -40);
  keys(calibrationKeys);
  runCalibration(plainKeys);
  EXPECT_EQ(setup.minInputLevel, -56);
  EXPECT_EQ(setup.levelStep, 4);
  EXPECT_EQ(setup.inputLevel, -28);
  EXPECT_EQ(setup.lowestUsableLevel, -28);
  EXPECT_EQ(setup.calibrationActive, 1);
  EXPECT_TRUE(folder.exists("LEVTAB8.CAL"));
}

// A file that cannot be written is reported; the old one stays, and with
// it the units it gives (here none: its rows are missing).
TEST_F(CalibrationMode, UnwrittenFileIsReportedAndTheOldOneKept) {
  startWith("sb16 line=lineout mic=lineout");
  useUserSetup(0, 0);
  const std::string old = "#This file contains the calibration values for\r\n";
  folder.write("LEVTAB16.CAL", old);
  keys(std::string("y") + calibrationKeys + "{WAIT:100000}{ENTER}{WAIT:100000}z");
  {
    // Beyond the file-size limit: the new file's bytes are refused.
    const FileSizeLimit limit(64);
    runCalibration(plainKeys);
  }
  EXPECT_EQ(besideFilesIn(folder.path()), std::vector<std::string>{});
  EXPECT_TRUE(fieldShows(80, 479, 69, mainPrompt));
  EXPECT_EQ(folder.read("LEVTAB16.CAL"), old);
  EXPECT_EQ(setup.calibrationActive, 0);
  EXPECT_EQ(zeroDbVolts, 1.0);
  EXPECT_EQ(readKeyByte(), 'z');  // the message took its RETURN
}

// An input at which no setting heard the tone (here the microphone, with
// nothing plugged in): nothing is written and the old file stays in use,
// its volts looked up for the restored input.
TEST_F(CalibrationMode, InputThatNeverHeardTheToneKeepsTheOldFile) {
  startWith("sb16 line=lineout");
  useUserSetup(0, -10);
  const std::string old = calibrationFileText(2, -62, -62, {});
  folder.write("LEVTAB16.CAL", old);
  setup.calibrationActive = 1;
  keys(std::string("y") + calibrationKeys + "{WAIT:100000}{ENTER}{WAIT:100000}z");
  runCalibration(plainKeys);
  EXPECT_EQ(folder.read("LEVTAB16.CAL"), old);
  EXPECT_EQ(setup.calibrationActive, 1);
  EXPECT_DOUBLE_EQ(zeroDbVolts, lineVolts(-10));
  EXPECT_TRUE(fieldShows(80, 479, 69, mainPrompt));
  EXPECT_EQ(readKeyByte(), 'z');  // the message took its RETURN
}

// A reference loaded at start-up would divide the readout by which the
// tone's band is recognised: it steps aside for the mode and is in force
// again afterwards, with its band range.
TEST_F(CalibrationMode, ReferenceLoadedBeforeStepsAside) {
  startWith("sb16 line=lineout mic=lineout");
  useUserSetup(0, 0);
  setup.fileType = 2;
  spectrum.firstBand = 2;
  spectrum.bandCount = 20;
  // Applied, this reference would put the maximum into the lowest band.
  for (int b = 0; b < maxBands; ++b) spectrum.referencePower[b] = std::pow(10.0, b);
  keys(calibrationKeys);
  runCalibration(plainKeys);
  double volts = 0.0;
  EXPECT_EQ(lookupCalibration(0, -10, &volts), 1);
  EXPECT_GT(volts, 0.0);
  EXPECT_EQ(setup.calibrationActive, 1);
  EXPECT_EQ(setup.fileType, 2);
  EXPECT_EQ(spectrum.firstBand, 2);
  EXPECT_EQ(spectrum.bandCount, 20);
  for (int b = 0; b < maxBands; ++b) ASSERT_EQ(spectrum.referencePower[b], std::pow(10.0, b));
}

// The file is written, but volts are not shown where they would be wrong:
// in the time view, which shows percent of full scale, and on a card
// without a mixer, where no setting is looked up.
TEST_F(CalibrationMode, NoCalibratedUnitsWhereTheyCannotApply) {
  startWith("sb16 line=lineout mic=lineout");
  useUserSetup(0, 0);
  setup.triggerMode = TriggerMode::time;
  keys(calibrationKeys);
  runCalibration(plainKeys);
  expectWrittenWithoutVolts("LEVTAB16.CAL");
}

// Without a mixer both jacks reach the converter at 0 dB: a line sine is
// heard in both stages (the FM tone's -30 dB would be lost in 8 bits).
TEST_F(CalibrationMode, NoCalibratedUnitsWithoutAMixer) {
  startWith("sb20 line=sine:1000:0.3", 2.01, 8);
  setup.sampleRate = 11025;
  buildFrequencyAxis();
  setup.calibrationRequested = 1;
  keys(calibrationKeys);
  runCalibration(plainKeys);
  expectWrittenWithoutVolts("LEVTAB8.CAL");
}

// The mode measures in the card's own units whatever the units in force
// before: the screen after the line sweep is the same whether the old file
// was in use or not (a plot in volts there would read the old file's values).
TEST_F(CalibrationMode, SweepScreenIsTheSameWhateverTheUnitsOfBefore) {
  std::vector<PngImage> shots;
  for (const std::int16_t calibrated : {0, 1}) {
    startWith("sb16 line=lineout mic=lineout");
    useUserSetup(0, 0);
    folder.write("LEVTAB16.CAL", calibrationFileText(2, -62, -62, {}));
    setup.calibrationActive = calibrated;
    zeroDbVolts = calibrated == 1 ? lineVolts(0) : 1.0;
    const std::string shot = (folder.path() / "sweep.png").string();
    keys("y{ENTER}{ENTER}0.0566{ENTER}{ENTER}{SNAP:" + shot +
         "}{ENTER}{ENTER}0.0018{ENTER}{ENTER}");
    runCalibration(plainKeys);
    shots.emplace_back();
    ASSERT_TRUE(readPngImage(shot, shots.back())) << calibrated;
    freeSampleBuffers();
    closeGraphicsMode();
  }
  ASSERT_EQ(shots[0].width, screenWidth);
  EXPECT_TRUE(shots[0].pixels == shots[1].pixels);
}

TEST_F(CalibrationMode, DecliningTheOverwriteMeasuresNothing) {
  startWith("sb16 line=lineout mic=lineout");
  useUserSetup(1, -10);
  setup.calibrationActive = 1;
  const std::string old = "#This file contains the calibration values for\r\nold\r\n";
  folder.write("LEVTAB16.CAL", old);
  const auto before = savedFields();
  keys("N{WAIT:100000}z");
  runCalibration(plainKeys);
  EXPECT_EQ(folder.read("LEVTAB16.CAL"), old);
  EXPECT_EQ(savedFields(), before);
  EXPECT_EQ(setup.calibrationActive, 1);
  EXPECT_EQ(setup.calibrationRequested, 0);
  EXPECT_TRUE(fieldShows(80, 479, 69, mainPrompt));
  EXPECT_EQ(readKeyByte(), 'z');
}

}  // namespace
