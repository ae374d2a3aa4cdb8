// The library against the emulated card: what a transfer leaves in
// sampleBuffer, and what a wrong channel in BLASTER.ENV does.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "emulator/machine.h"
#include "soundcard/blaster_env_file.h"
#include "soundcard/block_acquisition.h"
#include "soundcard/continuous_acquisition.h"
#include "soundcard/dsp_protocol.h"
#include "soundcard/sample_buffers.h"
#include "soundcard/sound_card_config.h"
#include "tests/soundcard/card_test_support.h"

namespace {

// Half full scale: 0.353553 V RMS is a peak of 0.5 V at a line input whose
// full scale is 1.0 V peak.
const char* const halfScaleSine = "line=sine:1000:0.353553";

class EmulatedCardTest : public ::testing::Test {
 protected:
  void TearDown() override { freeSampleBuffers(); }

  // Builds the card, writes the BLASTER.ENV that KORSET would write for
  // it, and starts up as KORVAN does.
  void startWith(const std::string& card, unsigned base, double version, int dma8, int dma16) {
    ASSERT_EQ(configureMachine(card), "");
    soundCard = SoundCardConfig{};
    soundCard.basePort = soundCard.mixerPort = base;
    soundCard.dspVersion = version;
    soundCard.dma8 = dma8;
    soundCard.dma16 = dma16;
    ASSERT_EQ(writeSoundCardConfig(), 0);
    soundCard = SoundCardConfig{};
    ASSERT_EQ(exitCodeOf([] { readSoundCardConfig(); }), -1);
    allocateSampleBuffers(false);
  }
  // The line input at the analyser's 0 dB setting on the card's own mixer
  // (which the DSP-version line need not name).
  void openLineInput(bool ct1745) {
    if (ct1745) {
      for (std::uint8_t reg : {0x38, 0x39}) writeMixer(reg, 0xF8, 0xF8);
      for (std::uint8_t reg : {0x3F, 0x40}) writeMixer(reg, 0xC0, 0xC0);
    } else {
      writeMixer(0x0C, 0x06, 0x06);
      writeMixer(0x2E, 0xEE, 0xEE);
    }
  }
  std::vector<double> samples(std::uint16_t count) const {
    std::vector<double> s(count);
    for (std::uint16_t i = 0; i < count; ++i) {
      if (soundCard.dspVersion >= 4.0) {
        auto low = sampleBuffer[2 * i], high = sampleBuffer[2 * i + 1];
        s[i] = static_cast<std::int16_t>(low | (high << 8)) / 32768.0;
      } else {
        s[i] = (sampleBuffer[i] - 128) / 128.0;
      }
    }
    return s;
  }

  InWorkFolder here;
};

double peakOf(const std::vector<double>& s) {
  double peak = 0;
  for (double v : s) peak = std::max(peak, std::fabs(v));
  return peak;
}

// Samples per period, from the first and last rising zero crossing.
double periodOf(const std::vector<double>& s) {
  double first = -1, last = -1;
  int crossings = 0;
  for (std::size_t i = 1; i < s.size(); ++i) {
    if (s[i - 1] < 0 && s[i] >= 0) {
      double at = (i - 1) + s[i - 1] / (s[i - 1] - s[i]);
      if (first < 0) first = at;
      last = at;
      ++crossings;
    }
  }
  return crossings > 1 ? (last - first) / (crossings - 1) : 0;
}

TEST_F(EmulatedCardTest, SixteenBitCardRecordsSignedSamplesAtTheRequestedRate) {
  startWith(std::string("sb16 base=220 dma16=5 ") + halfScaleSine, 0x220, 4.05, 1, 5);
  EXPECT_EQ(dmaPage % 2, 0);
  openLineInput(true);
  ASSERT_EQ(acquireBlock(4096, 44100), 0);
  std::vector<double> s = samples(4096);
  EXPECT_NEAR(peakOf(s), 0.5, 0.01);
  EXPECT_NEAR(periodOf(s), 44.1, 0.01);
}

TEST_F(EmulatedCardTest, EightBitCardRecordsUnsignedSamplesAtTheTimeConstantsRate) {
  startWith(std::string("sbpro base=240 dma8=3 ") + halfScaleSine, 0x240, 3.02, 3, 8);
  openLineInput(false);
  ASSERT_EQ(acquireBlock(4096, 44100), 0);
  std::vector<double> s = samples(4096);
  EXPECT_NEAR(peakOf(s), 0.5, 0.02);
  // Time constant 256 - 23: 1000000 / 23 Hz, not 44100 Hz.
  EXPECT_NEAR(periodOf(s), 1000000.0 / 23 / 1000, 0.02);
}

TEST_F(EmulatedCardTest, SixteenBitCardEditedToTheEightBitVersionUsesTheEightBitPath) {
  startWith(std::string("sb16 ") + halfScaleSine, 0x220, 3.02, 1, 8);
  openLineInput(true);
  ASSERT_EQ(acquireBlock(1024, 11025), 0);
  std::vector<double> s = samples(1024);
  EXPECT_NEAR(peakOf(s), 0.5, 0.02);
  EXPECT_NEAR(periodOf(s), 1000000.0 / 91 / 1000, 0.02);
}

TEST_F(EmulatedCardTest, WrongChannelInTheSettingsFileTimesOut) {
  startWith(std::string("sb16 dma16=5 ") + halfScaleSine, 0x220, 4.05, 1, 6);
  std::uint64_t before = emulatedMicroseconds();
  EXPECT_NE(acquireBlock(1024, 44100), 0);
  double waitedMs = (emulatedMicroseconds() - before) / 1000.0;
  EXPECT_GE(waitedMs, 2 * 1024 * 1000.0 / 44100 + 500);
  EXPECT_LE(waitedMs, 2 * 1024 * 1000.0 / 44100 + 520);
  // The time-out leaves the card ready: the next block on the right channel lands.
  soundCard.dma16 = 5;
  openLineInput(true);
  ASSERT_EQ(acquireBlock(1024, 44100), 0);
  EXPECT_NEAR(peakOf(samples(1024)), 0.5, 0.01);
}

TEST_F(EmulatedCardTest, NoCardAtTheBasePortFailsTheReset) {
  ASSERT_EQ(configureMachine("sb16 base=240"), "");
  here.folder().write("BLASTER.ENV", blasterEnvText(0x220, 0x220, 4.05, 1, 5));
  EXPECT_EQ(exitCodeOf([] { readSoundCardConfig(); }), 1);
}

TEST_F(EmulatedCardTest, VersionQueryOfTheCard) {
  ASSERT_EQ(configureMachine("sb16 dsp=4.13"), "");
  soundCard = SoundCardConfig{};
  soundCard.basePort = 0x220;
  ASSERT_EQ(resetDspProbing(), 1);
  double version = 0.0;
  EXPECT_TRUE(queryDspVersion(version));
  EXPECT_DOUBLE_EQ(version, 4.13);
}

// Blocks of a continuous recording follow one another without a gap, also
// when the caller takes most of a block's time between two blocks: the
// samples of a sine then satisfy x[n-1] + x[n+1] = 2 cos(w) x[n] throughout.
struct ContinuousCase {
  const char* card;
  unsigned base;
  double version;
  int dma8, dma16;
  std::uint16_t count, rate;
  double actualRate;  // the 8-bit path samples at its time constant's rate
};

double largestSineResidual(const std::vector<double>& s, double hz, double rate) {
  const double twoCos = 2 * std::cos(2 * 3.14159265358979323846 * hz / rate);
  double worst = 0;
  for (std::size_t n = 1; n + 1 < s.size(); ++n)
    worst = std::max(worst, std::fabs(s[n - 1] + s[n + 1] - twoCos * s[n]));
  return worst;
}

TEST_F(EmulatedCardTest, ContinuousRecordingLeavesNoGapBetweenBlocks) {
  const ContinuousCase cases[] = {
      {"sb16", 0x220, 4.05, 1, 5, 16384, 44100, 44100},  // the ring in two halves of a block
      {"sb16", 0x220, 4.05, 1, 5, 1024, 44100, 44100},
      {"sbpro dma8=3", 0x220, 3.02, 3, 8, 4096, 22050, 1000000.0 / 46},
      {"sb20 dsp=2.01", 0x220, 2.01, 1, 8, 1024, 11025, 1000000.0 / 91},
  };
  for (const ContinuousCase& c : cases) {
    startWith(std::string(c.card) + " " + halfScaleSine, c.base, c.version, c.dma8, c.dma16);
    if (c.version >= 3.0) openLineInput(c.version >= 4.0);
    ASSERT_TRUE(ContinuousRecording::possible()) << c.card;
    ContinuousRecording recording;
    ASSERT_EQ(recording.start(c.count, c.rate), 0) << c.card;
    std::vector<double> all;
    for (int block = 0; block < 5; ++block) {
      ASSERT_EQ(recording.nextBlock(), 0) << c.card << " block " << block;
      const std::vector<double> s = samples(c.count);
      all.insert(all.end(), s.begin(), s.end());
      // The analysis and drawing of a block, in emulated time: 90 % of a block.
      advanceEmulatedTime(static_cast<std::uint64_t>(0.9e6 * c.count / c.actualRate));
    }
    recording.stop();
    const double tolerance = c.version >= 4.0 ? 1e-3 : 0.05;
    EXPECT_NEAR(peakOf(all), 0.5, 0.02) << c.card;
    EXPECT_LT(largestSineResidual(all, 1000, c.actualRate), tolerance) << c.card << " " << c.count;
    freeSampleBuffers();
  }
}

TEST_F(EmulatedCardTest, ContinuousRecordingReportsLostSamplesAndGoesOnWithoutGap) {
  startWith(std::string("sb16 ") + halfScaleSine, 0x220, 4.05, 1, 5);
  openLineInput(true);
  ContinuousRecording recording;
  ASSERT_EQ(recording.start(2048, 44100), 0);
  ASSERT_EQ(recording.nextBlock(), 0);
  // Two and a half blocks late: the card is writing the next block again. (A
  // caller more than two rounds of the ring late goes unnoticed: the
  // terminal-count bit counts one round.)
  advanceEmulatedTime(5 * 2048 * 1000000ull / 2 / 44100);
  EXPECT_EQ(recording.nextBlock(), 2);
  std::vector<double> all = samples(2048);
  ASSERT_EQ(recording.nextBlock(), 0);
  const std::vector<double> next = samples(2048);
  all.insert(all.end(), next.begin(), next.end());
  EXPECT_LT(largestSineResidual(all, 1000, 44100), 1e-3);
}

TEST_F(EmulatedCardTest, ContinuousRecordingOnAWrongChannelTimesOut) {
  startWith(std::string("sb16 dma16=5 ") + halfScaleSine, 0x220, 4.05, 1, 6);
  ContinuousRecording recording;
  ASSERT_EQ(recording.start(1024, 44100), 0);
  const std::uint64_t before = emulatedMicroseconds();
  EXPECT_EQ(recording.nextBlock(), 1);
  EXPECT_FALSE(recording.running());
  EXPECT_LE((emulatedMicroseconds() - before) / 1000.0, 2 * 1024 * 1000.0 / 44100 + 520);
}

}  // namespace
