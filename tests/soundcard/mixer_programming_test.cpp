// The mixer's register sequences driven by their explicit inputs alone.
#include "soundcard/mixer_programming.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "tests/soundcard/card_test_support.h"

namespace {

constexpr std::uint16_t mixerBase = 0x220;

// A mixer of 256 registers behind the index and data ports.
class MixerRegisters : public ::testing::Test {
 protected:
  void SetUp() override {
    useCardAt(mixerBase);
    bus.onWrite = [this](std::uint16_t port, std::uint8_t value) {
      if (port == mixerBase + 4) index_ = value;
      if (port == mixerBase + 5) {
        registers[index_] = value;
        written.push_back(index_);
      }
    };
    bus.onRead = [this](std::uint16_t port) -> std::uint8_t {
      return port == mixerBase + 5 ? registers[index_] : 0xFF;
    };
  }

  RecordingBus bus;
  std::array<std::uint8_t, 256> registers{};
  std::vector<std::uint8_t> written;  // registers in the order written

 private:
  std::uint8_t index_ = 0;
};

// The CT1345's volume field counts steps of the level step it is given, and
// its master opens only for the tone.
TEST_F(MixerRegisters, Ct1345TakesTheGivenStepAndOpensTheMasterForTheTone) {
  const struct {
    int levelStep;
    bool toneHeard;
    std::uint8_t lineVolume;  // register 0x2E
    std::uint8_t master;      // register 0x22
  } cases[] = {{4, false, 0xCC, 0x00}, {2, false, 0xAA, 0x00}, {4, true, 0xCC, 0xEE}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.levelStep);
    registers.fill(0);
    MixerInput input;
    input.level = -8;
    input.levelStep = c.levelStep;
    input.toneHeard = c.toneHeard;
    programMixer(MixerChip::ct1345, input);
    EXPECT_EQ(registers[0x2E], c.lineVolume);
    EXPECT_EQ(registers[0x22], c.master);
  }
}

TEST_F(MixerRegisters, Ct1745ExchangesTheLineChannelsWhenAsked) {
  for (bool swap : {false, true}) {
    MixerInput input;
    input.swapChannels = swap;
    programMixer(MixerChip::ct1745, input);
    EXPECT_EQ(registers[0x3D], swap ? 0x08 : 0x10) << swap;
    EXPECT_EQ(registers[0x3E], swap ? 0x10 : 0x08) << swap;
  }
}

TEST_F(MixerRegisters, WithoutAChipOnlyTheResetIsWritten) {
  programMixer(MixerChip::none, MixerInput{});
  EXPECT_EQ(written, (std::vector<std::uint8_t>{0x00, 0x01, 0x20}));
}

TEST(MixerLevels, LowestLevelByChipAndSource) {
  EXPECT_EQ(lowestMixerLevel(MixerChip::ct1745, false), -62);
  EXPECT_EQ(lowestMixerLevel(MixerChip::ct1745, true), -62);
  EXPECT_EQ(lowestMixerLevel(MixerChip::ct1345, false), -56);
  EXPECT_EQ(lowestMixerLevel(MixerChip::ct1345, true), -24);
}

}  // namespace
