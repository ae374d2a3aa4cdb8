// A block recorded through the emulated card, analysed as the measurement
// loop analyses it.
#include <gtest/gtest.h>

#include <cmath>

#include "analyser/analyser_setup.h"
#include "analyser/analysis/band_grid.h"
#include "analyser/analysis/spectrum_computation.h"
#include "analyser/spectrum_data.h"
#include "emulator/machine.h"
#include "soundcard/block_acquisition.h"
#include "soundcard/dsp_protocol.h"
#include "soundcard/sample_buffers.h"
#include "soundcard/sound_card_config.h"
#include "tests/support/analyser/analyser_records.h"
#include "tests/support/soundcard/card_description.h"

namespace {

class SpectrumEndToEndTest : public ::testing::Test {
 protected:
  void TearDown() override { freeSampleBuffers(); }
};

double decibels(double power) {
  return 10 * std::log10(power);
}

// Half full scale at 1000 Hz (0.353553 V RMS is 0.5 V peak at a line input of
// 1 V peak full scale): -6.02 dB in the 1000 Hz band through a Hanning window.
TEST_F(SpectrumEndToEndTest, HalfScaleSineThroughTheCardIsMinusSixDecibels) {
  ASSERT_EQ(configureMachine("sb16 line=sine:1000:0.353553"), "");
  describeSb16Card();
  ASSERT_EQ(resetDsp(), 1);
  // The line input at unity gain on the CT1745: line volume and input gain.
  for (std::uint8_t reg : {0x38, 0x39}) writeMixer(reg, 0xF8, 0xF8);
  for (std::uint8_t reg : {0x3F, 0x40}) writeMixer(reg, 0xC0, 0xC0);

  resetAnalyserRecords();
  setup.sampleRate = 44100;
  setup.blockSize = 4096;
  setup.bandsPerDecade = 20;
  setup.windowType = 1;
  buildFrequencyAxis();
  allocateSampleBuffers(false);
  ASSERT_EQ(acquireBlock(4096, 44100), 0);
  BandEdgeCache edges;
  computeSpectrum(edges);

  int tone = -1;
  for (int k = 0; k < spectrum.bandCount; ++k) {
    if (spectrum.bandCentre[k] == 1000.0) tone = k;
  }
  ASSERT_GE(tone, 2);
  EXPECT_NEAR(decibels(spectrum.bandPower[tone]), -6.02, 0.05);
  // The window keeps the tone in its band: one band off it is far below, two
  // bands off further still.
  for (int k : {tone - 1, tone + 1}) EXPECT_LT(decibels(spectrum.bandPower[k]), -60.0) << k;
  for (int k : {tone - 2, tone + 2}) EXPECT_LT(decibels(spectrum.bandPower[k]), -85.0) << k;
}

}  // namespace
