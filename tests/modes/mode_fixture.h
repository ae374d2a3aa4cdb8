#pragma once
// The analyser as its start-up leaves it before the modes run, on an
// emulated card, in a work folder of the test's own, with graphics on and
// the keys of a script.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "analyser/analyser_setup.h"
#include "analyser/analysis/band_grid.h"
#include "analyser/modes/input_level.h"
#include "analyser/screen_layout.h"
#include "analyser/spectrum_data.h"
#include "emulator/machine.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "soundcard/dsp_protocol.h"
#include "soundcard/sample_buffers.h"
#include "soundcard/sound_card_config.h"
#include "tests/support/common/program_run.h"
#include "tests/support/soundcard/card_description.h"

class ModeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    useKeyScript("");
    previousFolder_ = std::filesystem::current_path();
    std::filesystem::current_path(folder.path());
  }
  void TearDown() override {
    freeSampleBuffers();
    useKeyScript("");
    closeGraphicsMode();
    std::filesystem::current_path(previousFolder_);
  }

  // card is a KOR_CARD description; the card record is what BLASTER.ENV
  // would say of it. The settings are the defaults of the settings file.
  void startWith(const std::string& card, double dspVersion = 4.05, std::uint8_t dma16 = 5) {
    ASSERT_EQ(configureMachine(card), "");
    describeCard(dspVersion, dma16);
    ASSERT_EQ(resetDsp(), 1);
    setProgramDefaults();
    setup.pixelsPerDecade = computePixelsPerDecade();
    setup.averageOnce = 1;
    setup.maxAverages = 8;
    setup.yAxisLog = 1;
    setup.yMin = -100;
    setup.yMax = 0;
    spectrum = SpectrumData{};
    buildFrequencyAxis();
    allocateSampleBuffers(setup.pageFrame == 2);
    ASSERT_EQ(initGraphicsMode(), 0);
    zeroDbVolts = 1.0;
    setLevelRange(setup.inputIsMic);
    setup.lowestUsableLevel = setup.minInputLevel;
    applyInputSettings(setup.inputIsMic, setup.inputLevel);
  }
  static void keys(const std::string& script) { ASSERT_EQ(useKeyScript(script), ""); }
  // A user's display and input unlike the modes' own: a linear 0..500
  // axis, continuous averaging of 2, and the input mic (1 or 0) at level dB.
  static void useUserDisplayAndInput(std::int16_t mic, std::int16_t level) {
    setup.yAxisLog = 0;
    setup.yMin = 0;
    setup.yMax = 500;
    setup.averageOnce = 0;
    setup.maxAverages = 2;
    setLevelRange(mic);
    setup.lowestUsableLevel = setup.minInputLevel;
    applyInputSettings(mic, level);
  }

  WorkFolder folder;

 private:
  std::filesystem::path previousFolder_;
};
