// The input set-up on the emulated card: the mixer's gain and source decide
// what the converter records.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "analyser/analyser_setup.h"
#include "analyser/modes/input_level.h"
#include "emulator/machine.h"
#include "platform/graphics.h"
#include "soundcard/block_acquisition.h"
#include "soundcard/dsp_protocol.h"
#include "soundcard/sample_buffers.h"
#include "soundcard/sound_card_config.h"
#include "tests/support/analyser/analyser_records.h"
#include "tests/support/soundcard/card_description.h"

namespace {

constexpr std::uint16_t blockLength = 4096;

class InputOnTheCard : public ::testing::Test {
 protected:
  // An sb16 at 0x220 with its channels as KORSET would have found them.
  void startCard(const std::string& plugged) {
    ASSERT_EQ(configureMachine("sb16 " + plugged), "");
    setClockMode(ClockMode::fast);
    ASSERT_EQ(initGraphicsMode(), 0);
    describeSb16Card();
    ASSERT_EQ(resetDsp(), 1);
    allocateSampleBuffers(setup.pageFrame == 2);
    resetAnalyserRecords();
    setLevelRange(0);
  }
  void TearDown() override {
    freeSampleBuffers();
    closeGraphicsMode();
  }
  // RMS of one recorded block in full-scale units.
  static double recordedRms() {
    EXPECT_EQ(acquireBlock(blockLength, 44100), 0);
    const auto* samples = reinterpret_cast<const std::int16_t*>(sampleBuffer);
    double sum = 0.0;
    for (int i = 0; i < blockLength; ++i) sum += double(samples[i]) * samples[i];
    return std::sqrt(sum / blockLength) / 32768.0;
  }
};

TEST_F(InputOnTheCard, TenDecibelsLessLevelRecordsTenDecibelsLess) {
  startCard("line=sine:1000:0.5");
  applyInputSettings(0, 0);
  const double full = recordedRms();
  applyInputSettings(0, -10);
  const double lower = recordedRms();
  ASSERT_GT(full, 0.1);
  EXPECT_NEAR(20.0 * std::log10(full / lower), 10.0, 0.1);
}

TEST_F(InputOnTheCard, MicrophoneSelectedHearsNothingOfTheLineInput) {
  startCard("line=sine:1000:0.5");
  applyInputSettings(0, 0);
  const double line = recordedRms();
  applyInputSettings(1, 0);
  const double mic = recordedRms();
  ASSERT_GT(line, 0.1);
  EXPECT_LT(mic, 1e-4);
}

}  // namespace
