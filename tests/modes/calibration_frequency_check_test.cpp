// The calibration tone's frequency check: the strongest line, the rate
// correction and the 1000 Hz band of the grids.
#include <gtest/gtest.h>

#include <cstdio>

#include "analyser/modes/calibration_mode.h"
#include "analyser/modes/frequency_check.h"
#include "tests/modes/mode_fixture.h"

namespace {

class FrequencyCheck : public ModeTest {
 protected:
  void SetUp() override {
    ModeTest::SetUp();
    startWith("sb16");
    setup.sampleRate = 44100;
    setup.blockSize = 16384;
    for (int i = 0; i < 16384; ++i) fftRe[i] = fftIm[i] = 0.0f;
  }
};

TEST_F(FrequencyCheck, StrongestLineIsTheLowestOfEqualMaxima) {
  EXPECT_EQ(strongestLine(), 0);  // nothing at all
  fftRe[372] = 0.5f;
  fftIm[500] = -0.5f;  // the same power
  fftRe[100] = 0.4f;
  EXPECT_EQ(strongestLine(), 372);
  // Line 8191 is the last one searched; the upper half never counts.
  fftIm[8191] = 0.6f;
  fftRe[8192] = 0.9f;
  EXPECT_EQ(strongestLine(), 8191);
  // The DC line counts too: an offset stronger than every line is no tone
  // (its frequency 0 corrects nothing).
  fftRe[0] = 1.0f;
  EXPECT_EQ(strongestLine(), 0);
}

TEST_F(FrequencyCheck, PeakIsShownWithThreeDecimals) {
  char text[32];
  std::snprintf(text, sizeof text, "%5.3f", lineFrequency(372));
  EXPECT_STREQ(text, "1001.294");
}

TEST_F(FrequencyCheck, RateIsCorrectedOnlyBeyondThreePercent) {
  struct Case {
    double peak;
    std::uint16_t rate;
    std::uint16_t expected;
  };
  const Case cases[] = {
      {lineFrequency(379), 44100, 44100},  // 1020.135 Hz, q 1.020
      {lineFrequency(360), 44100, 45511},  // 968.994 Hz, q 1.032
      {lineFrequency(372), 44100, 44100},
      {1030.0, 44100, 44100},  // exactly 3 % is close enough
      {1031.0, 44100, 42774},  // above 1000 Hz: the rate goes down
      {2000.0, 44100, 22050},
      {968.994, 22050, 22755},
      {0.0, 44100, 44100},               // no tone: nothing to correct by
      {lineFrequency(1), 44100, 44100},  // 16.4 MHz would not fit the 16-bit rate
      {670.0, 44100, 44100},             // nor would 65820 Hz
      {674.0, 44100, 65430},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(rateForCalibrationTone(c.peak, c.rate), c.expected) << c.peak << " Hz at " << c.rate;
  }
}

// Every grid whose lowest band lies below 1000 Hz has a band centred on
// 1000 Hz exactly; a band range that leaves it out has none.
TEST_F(FrequencyCheck, CalibrationBandIsCentredOnExactly1000Hz) {
  for (std::uint16_t rate : {11025, 22050, 44100, 45511}) {
    for (std::uint16_t block : {1024, 4096, 16384}) {
      for (std::int16_t bands : {10, 20, 40, 80}) {
        setup.sampleRate = rate;
        setup.blockSize = block;
        setup.bandsPerDecade = bands;
        spectrum.firstBand = 0;
        buildFrequencyAxis();
        const std::int16_t band = calibrationBand();
        if (spectrum.lowestBandCentre > 1000.0) {
          EXPECT_EQ(band, -1);
          continue;
        }
        ASSERT_GE(band, 0) << rate << " " << block << " " << bands;
        EXPECT_EQ(spectrum.bandCentre[band], 1000.0);
        spectrum.firstBand = static_cast<std::int16_t>(band + 1);
        EXPECT_EQ(calibrationBand(), -1);
      }
    }
  }
}

}  // namespace
