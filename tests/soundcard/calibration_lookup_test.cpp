// The calibration file's title and rows, read from the working folder.
#include "soundcard/calibration_lookup.h"

#include <gtest/gtest.h>

#include <string>

#include "soundcard/sound_card_config.h"
#include "tests/soundcard/card_test_support.h"

namespace {

const std::string title = "#This file contains the calibration values for";

// The title is the file's whole first line, with either line end; a file
// without it, or none at all, is told apart.
TEST(CalibrationLookup, TheTitleIsTheWholeFirstLine) {
  const struct {
    const char* name;
    const char* text;  // nullptr: no file
    int titled;
  } cases[] = {
      {"no file", nullptr, -1},
      {"LF", "#This file contains the calibration values for\n", 1},
      {"CR LF", "#This file contains the calibration values for\r\nInput=Line\r\n", 1},
      {"more on the line", "#This file contains the calibration values for you\n", 0},
      {"another first line", "\n#This file contains the calibration values for\n", 0},
      {"empty", "", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    InWorkFolder here;
    soundCard = SoundCardConfig{};
    soundCard.dspVersion = 3.02;
    if (c.text) here.folder().write(calibrationFileName(), c.text);
    EXPECT_EQ(checkCalibrationTitle(), c.titled);
  }
}

// Each input's rows follow its own heading and the column header; the row
// of the level gives its volts.
TEST(CalibrationLookup, EachInputHasItsOwnRows) {
  const std::string file = title +
                           "\r\nInput=Line\r\nSetting [dB]\tMeasured [dB]\t0 dB equals [V]\r\n"
                           "0\t0.0\t1.5\r\n-10\t-10.1\t0.47\r\n"
                           "Input=Mic\r\nSetting [dB]\tMeasured [dB]\t0 dB equals [V]\r\n"
                           "0\t0.0\t0.02\r\n-10\t-9.9\t0.0063\r\n";
  const struct {
    std::int16_t mic, level;
    int found;
    double volts;
  } cases[] = {{0, 0, 1, 1.5},      {0, -10, 1, 0.47}, {1, 0, 1, 0.02},
               {1, -10, 1, 0.0063}, {1, -20, 0, 0},    {0, -4, 0, 0}};
  InWorkFolder here;
  soundCard = SoundCardConfig{};
  soundCard.dspVersion = 3.02;
  here.folder().write(calibrationFileName(), file);
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.mic << " " << c.level);
    double volts = -1;
    ASSERT_EQ(lookupCalibration(c.mic, c.level, &volts), c.found);
    if (c.found) {
      EXPECT_DOUBLE_EQ(volts, c.volts);
    }
  }
}

}  // namespace
