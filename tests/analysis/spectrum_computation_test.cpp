#include "analyser/analysis/spectrum_computation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "analyser/analyser_setup.h"
#include "analyser/analysis/band_grid.h"
#include "analyser/spectrum_data.h"
#include "emulator/machine.h"
#include "soundcard/sample_buffers.h"
#include "soundcard/sound_card_config.h"

namespace {

// The program's own sample buffer and transform arrays, the card's DSP
// version deciding the sample format, a grid of 44100 Hz, 4096 points and
// 10 bands per decade.
class SpectrumComputationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(configureMachine(""), "");
    soundCard = SoundCardConfig{};
    soundCard.powerFloor = 1e-28;
    setup = AnalyserSetup{};
    setup.pageFrame = 1;
    setup.sampleRate = 44100;
    setup.blockSize = 4096;
    setup.bandsPerDecade = 10;
    spectrum = SpectrumData{};
    buildFrequencyAxis();
  }
  void TearDown() override { freeSampleBuffers(); }

  // 16-bit signed samples on a DSP of version 4 (with its 16-bit channel),
  // 8-bit unsigned below.
  void load(double dspVersion, const std::vector<int>& samples) {
    freeSampleBuffers();
    soundCard.dspVersion = dspVersion;
    soundCard.dma16 = 5;
    allocateSampleBuffers(false);
    for (std::size_t i = 0; i < samples.size(); ++i) {
      if (dspVersion >= 4.0) {
        const auto s = static_cast<std::int16_t>(samples[i]);
        std::memcpy(sampleBuffer + 2 * i, &s, sizeof s);
      } else {
        sampleBuffer[i] = static_cast<std::uint8_t>(samples[i]);
      }
    }
  }
  BandEdgeCache edges;
};

// After the transform and the band sums a sine of full-scale peak is 0 dB in
// the band that holds it, whatever the window: the correction factors make
// every window's mean square 1.
TEST_F(SpectrumComputationTest, FullScaleSineIsZeroDecibelsForEveryWindow) {
  constexpr double pi = 3.141592653589793;
  int band1000 = -1;
  for (int k = 0; k < spectrum.bandCount; ++k) {
    if (spectrum.bandCentre[k] == 1000.0) band1000 = k;
  }
  ASSERT_GE(band1000, 0);
  for (bool sixteenBit : {true, false}) {
    for (std::int16_t window = 0; window < 4; ++window) {
      // Line 93 (1001.3 Hz): the window's spread stays inside the band.
      std::vector<int> block(4096);
      for (unsigned i = 0; i < 4096; ++i) {
        const double s = std::sin(2 * pi * 93 * i / 4096);
        block[i] = sixteenBit ? static_cast<int>(std::lround(32767 * s))
                              : static_cast<int>(std::lround(128 + 127 * s));
      }
      load(sixteenBit ? 4.05 : 3.02, block);
      setup.windowType = window;
      computeSpectrum(edges);
      const double expectedDb = 20 * std::log10(sixteenBit ? 32767.0 / 32768 : 127.0 / 128);
      EXPECT_NEAR(10 * std::log10(spectrum.bandPower[band1000]), expectedDb, 0.01)
          << "window " << window << (sixteenBit ? " 16-bit" : " 8-bit");
    }
  }
}

// A silent block gives the card's power floor in every band of the grid, and
// leaves the bands below the first one alone.
TEST_F(SpectrumComputationTest, SilenceGivesTheCardsPowerFloorFromTheFirstBandOn) {
  soundCard.powerFloor = 1e-14;
  spectrum.firstBand = 2;
  spectrum.bandPower[0] = spectrum.bandPower[1] = -1.0;
  load(4.05, std::vector<int>(4096, 0));
  computeSpectrum(edges);
  EXPECT_EQ(spectrum.bandPower[0], -1.0);
  EXPECT_EQ(spectrum.bandPower[1], -1.0);
  for (int k = 2; k < spectrum.bandCount; ++k) ASSERT_EQ(spectrum.bandPower[k], 1e-14) << k;
}

// A tone halfway between two lines leaks into the band above its own as far
// as the window of the setup lets it: most without a window, least through
// the Blackman window.
TEST_F(SpectrumComputationTest, LeakageIntoTheNextBandFollowsTheWindowOfTheSetup) {
  constexpr double pi = 3.141592653589793;
  struct Case {
    std::int16_t window;
    double fromDb;
    double toDb;
  };
  std::vector<int> block(4096);
  for (unsigned i = 0; i < 4096; ++i) {
    block[i] = static_cast<int>(std::lround(32767 * std::sin(2 * pi * 93.5 * i / 4096)));
  }
  int above1000 = -1;
  for (int k = 0; k < spectrum.bandCount; ++k) {
    if (spectrum.bandCentre[k] == 1000.0) above1000 = k + 1;
  }
  ASSERT_GE(above1000, 1);
  for (const Case c : {Case{0, -25.0, -20.0}, Case{1, -75.0, -65.0}, Case{2, -45.0, -36.0},
                       Case{3, -120.0, -95.0}}) {
    load(4.05, block);
    setup.windowType = c.window;
    computeSpectrum(edges);
    const double db = 10 * std::log10(spectrum.bandPower[above1000]);
    EXPECT_GT(db, c.fromDb) << "window " << c.window;
    EXPECT_LT(db, c.toDb) << "window " << c.window;
  }
}

}  // namespace
