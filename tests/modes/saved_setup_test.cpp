// The saved copy of the measurement setup around the modes.
#include "analyser/modes/saved_setup.h"

#include <gtest/gtest.h>

#include <cmath>

#include "analyser/analyser_setup.h"
#include "analyser/analysis/band_grid.h"
#include "analyser/spectrum_data.h"
#include "tests/modes/saved_fields.h"
#include "tests/support/analyser/analyser_records.h"

namespace {

// Gives each of the thirteen fields in savedFields() a value that differs from the one
// changeEverySavedField() sets, so a field left out of the save or the restore shows up in the
// tuple comparison.
void useUserSetup() {
  resetAnalyserRecords();
  setup.bandsPerDecade = 20;
  setup.blockSize = 4096;
  setup.sampleRate = 22050;
  setup.yAxisLog = 0;
  setup.yMax = 500;
  setup.yMin = 0;
  setup.inputLevel = -10;
  setup.inputIsMic = 1;
  setup.averageOnce = 0;
  setup.maxAverages = 16;
  setup.fileType = 3;
  setup.resultType = ResultType::autopower;
  setup.windowType = 2;
}

// Also rebuilds the band grid, so that spectrum no longer matches the saved setup and
// restoreSetup() has to rebuild it as well.
void changeEverySavedField() {
  setup.bandsPerDecade = 80;
  setup.blockSize = 16384;
  setup.sampleRate = 45511;
  setup.yAxisLog = 1;
  setup.yMax = 20;
  setup.yMin = -20;
  setup.inputLevel = 0;
  setup.inputIsMic = 0;
  setup.averageOnce = 1;
  setup.maxAverages = 4;
  setup.fileType = 2;
  setup.resultType = ResultType::impedance;
  setup.windowType = 0;
  buildFrequencyAxis();
}

TEST(SavedSetup, RestorePutsBackEverySavedFieldAndItsBandGrid) {
  useUserSetup();
  const auto before = savedFields();
  saveSetup();
  // Saving rebuilds the grid from the current values.
  EXPECT_DOUBLE_EQ(spectrum.lineSpacing, 22050.0 / 4096);
  const std::int16_t bands = spectrum.bandCount;
  EXPECT_GT(bands, 0);
  changeEverySavedField();
  // If both setups gave the same band count, the check after the restore would prove nothing.
  ASSERT_NE(spectrum.bandCount, bands);
  restoreSetup();
  EXPECT_EQ(savedFields(), before);
  EXPECT_DOUBLE_EQ(spectrum.lineSpacing, 22050.0 / 4096);
  EXPECT_EQ(spectrum.bandCount, bands);
  // The last centre lies at or below half the sample rate: 20 * log10(11025) is 80.85, cut to 80,
  // which gives 10^(80/20) = 10000 Hz.
  EXPECT_DOUBLE_EQ(spectrum.bandCentre[bands - 1],
                   std::pow(10.0, std::floor(20 * std::log10(11025.0)) / 20));
}

TEST(SavedSetup, SecondSaveReplacesTheFirst) {
  useUserSetup();
  saveSetup();
  changeEverySavedField();
  const auto second = savedFields();
  saveSetup();
  // Puts the values of the first save back into setup, so a restore that did nothing or returned
  // the first copy would fail.
  useUserSetup();
  restoreSetup();
  EXPECT_EQ(savedFields(), second);
}

// Fields outside the copy are the modes' own business.
TEST(SavedSetup, FieldsOutsideTheCopyStayAsTheyAre) {
  useUserSetup();
  saveSetup();
  setup.calibrationActive = 1;
  setup.curveShown = 1;
  setup.levelStep = 2;
  restoreSetup();
  EXPECT_EQ(setup.calibrationActive, 1);
  EXPECT_EQ(setup.curveShown, 1);
  EXPECT_EQ(setup.levelStep, 2);
}

}  // namespace
