// The calibration file's lines as the calibration mode writes them, and
// its replacement of an older file.
#include "analyser/modes/calibration_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "soundcard/sound_card_config.h"
#include "tests/support/common/file_size_limit.h"
#include "tests/support/common/folder_listing.h"
#include "tests/support/common/program_run.h"
#include "tests/support/soundcard/card_description.h"

namespace {

// Each test runs with a folder of its own as the current directory, because finishCalibrationFile
// takes only the text and no path. The card is described again each time, since tests overwrite
// fields of the global soundCard.
class CalibrationFile : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(folder.path());
    describeSb16Card();
  }
  // Leaves the folder before it is destroyed: gtest runs TearDown first and the fixture's
  // destructor, with its members, afterwards.
  void TearDown() override { std::filesystem::current_path(previous_); }
  WorkFolder folder;

 private:
  std::filesystem::path previous_;
};

TEST_F(CalibrationFile, LinesAndRowsInTheirFormats) {
  std::string text;
  beginCalibrationFile(text);
  addInputSection(text, false, 0.05657);
  addPeakLine(text, 372 * 44100.0 / 16384);
  addColumnHeader(text);
  // The measured level is 10 log10 of the power, so 0.0064 gives -21.94 dB. The volts at 0 dB are
  // the reference volts over the square root of the power: 0.05657 / 0.08 = 0.7071.
  addLevelRow(text, 0, 0.0064, 0.05657);
  addLevelRow(text, -10, 0.01, 12.5);
  addUnusableRow(text, -62);
  addInputSection(text, true, 1234.56789);
  EXPECT_EQ(text,
            "#This file contains the calibration values for\r\n"
            "#all mixer settings in 16-bit sampling mode\r\n"
            "Input=Line\r\n"
            "1000 Hz reference signal level [V]=0.0566\r\n"
            "Maximum Amplitude at frequency [Hz]=1001.294\r\n"
            "Setting [dB]\tMeasured [dB]\t0 dB equals [V]\r\n"
            "0\t-21.94\t0.7071\r\n"
            "-10\t-20.00\t125.0000\r\n"
            "-62\t-99.99\t0.00\r\n"
            "Input=Mic\r\n"
            "1000 Hz reference signal level [V]=1234.5679\r\n");
}

TEST_F(CalibrationFile, SamplingModeLineFollowsTheDspVersion) {
  for (auto [version, line] : {std::pair{3.02, "#all mixer settings in 8-bit sampling mode\r\n"},
                               std::pair{3.99, "#all mixer settings in 8-bit sampling mode\r\n"},
                               std::pair{4.0, "#all mixer settings in 16-bit sampling mode\r\n"}}) {
    soundCard.dspVersion = version;
    // The text must start anew: whatever the string held before is dropped, not appended to.
    std::string text = "from before\r\n";
    beginCalibrationFile(text);
    EXPECT_EQ(text, std::string("#This file contains the calibration values for\r\n") + line)
        << version;
  }
}

TEST_F(CalibrationFile, ReplacesTheOldFileOnlyWhenComplete) {
  folder.write("LEVTAB16.CAL", "old\r\n");
  std::string text;
  beginCalibrationFile(text);
  addColumnHeader(text);
  // A file that cannot be written (here: beyond a file-size limit) leaves
  // the old one as it was.
  {
    // The text is longer than 16 bytes, so the write fails. The limit ends with this block, which
    // lets the later writes succeed.
    const FileSizeLimit limit(16);
    EXPECT_FALSE(finishCalibrationFile(text));
  }
  EXPECT_EQ(folder.read("LEVTAB16.CAL"), "old\r\n");
  // The failed attempt leaves no partial file beside the old one either.
  EXPECT_EQ(besideFilesIn(folder.path()), std::vector<std::string>{});
  EXPECT_TRUE(finishCalibrationFile(text));
  EXPECT_EQ(folder.read("LEVTAB16.CAL"), text);
  // An 8-bit card's file is the one its readers look for.
  soundCard.dspVersion = 3.02;
  // Even with dma16 set, version 3.02 leads to the 8-bit name.
  soundCard.dma16 = 5;
  EXPECT_TRUE(finishCalibrationFile(text));
  EXPECT_TRUE(folder.exists("LEVTAB8.CAL"));
}

}  // namespace
