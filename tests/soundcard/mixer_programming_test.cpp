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
    // Models the chip's two-step access: a write to base + 4 only selects a register, and a write
    // to base + 5 stores into the selected one. Other ports are ignored, and written logs the data
    // writes, not the selections.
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
  // Plain storage without chip behaviour: writing register 00h does not reset the others. The
  // cases filled with ones depend on this, since otherwise the bits outside each field could not
  // be seen to survive programMixer's reset writes.
  std::array<std::uint8_t, 256> registers{};
  std::vector<std::uint8_t> written;  // registers in the order written

 private:
  std::uint8_t index_ = 0;
};

// The CT1345's volume field counts steps of the level step it is given, and
// its master opens only for the tone.
TEST_F(MixerRegisters, Ct1345TakesTheGivenStepAndOpensTheMasterForTheTone) {
  // At level -8 a step of 4 gives 15 - 2 = 13, or DDh for both channels, and a step of 2 gives 15
  // - 4 = 11, or BBh. The lowest bit of each nibble is not part of the field, so on registers of
  // zeros CCh and AAh remain.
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
    // The registers are not cleared between the rounds: the second starts from 10h and 08h, so the
    // exact values 08h and 10h also show that the earlier source bit was taken away.
    input.swapChannels = swap;
    programMixer(MixerChip::ct1745, input);
    EXPECT_EQ(registers[0x3D], swap ? 0x08 : 0x10) << swap;
    EXPECT_EQ(registers[0x3E], swap ? 0x10 : 0x08) << swap;
  }
}

TEST_F(MixerRegisters, WithoutAChipOnlyTheResetIsWritten) {
  programMixer(MixerChip::none, MixerInput{});
  // An exact match of the register numbers rules out repeats, another order and any source or
  // volume write; the values written are not checked here.
  EXPECT_EQ(written, (std::vector<std::uint8_t>{0x00, 0x01, 0x20}));
}

// Every register the setting-up touches, from a mixer of all zeros and of all
// ones: the source switches, the volume fields (the CT1745's five bits at
// 31 + level / 2, the CT1345's line nibbles at 15 + level / step and its
// microphone's two bits at 3 + level / 8) and the bits outside each field
// left as they were.
TEST_F(MixerRegisters, EachChipAndSourceLeavesItsRegisters) {
  struct Register {
    std::uint8_t index;
    std::uint8_t value;
  };
  const struct {
    const char* name;
    MixerChip chip;
    bool mic;
    std::int16_t level;
    int levelStep;
    std::uint8_t fill;
    // Lists only the registers that matter to the case; the others go unchecked. Fields are stored
    // shifted: CT1745 line -10 gives 31 - 5 = 26, placed from bit 3 as D0h, or D7h where the low
    // three bits were ones. CT1345 microphone -8 gives 3 - 1 = 2, placed from bit 1 as 04h.
    std::vector<Register> expected;
  } cases[] = {
      {"ct1745 line -10 on zeros",
       MixerChip::ct1745,
       false,
       -10,
       2,
       0x00,
       {{0x00, 0xFF},
        {0x01, 0x11},
        {0x20, 0x1B},
        {0x32, 0x00},
        {0x33, 0x00},
        {0x34, 0xF8},
        {0x35, 0xF8},
        {0x30, 0xF8},
        {0x31, 0xF8},
        {0x3C, 0x00},
        {0x3F, 0xC0},
        {0x40, 0xC0},
        {0x43, 0x01},
        {0x3D, 0x10},
        {0x3E, 0x08},
        {0x38, 0xD0},
        {0x39, 0xD0},
        {0x3A, 0x00}}},
      {"ct1745 line -10 on ones",
       MixerChip::ct1745,
       false,
       -10,
       2,
       0xFF,
       {{0x32, 0x07},
        {0x33, 0x07},
        {0x34, 0xFF},
        {0x3C, 0xE0},
        {0x3F, 0xFF},
        {0x43, 0xFF},
        {0x3D, 0x90},
        {0x3E, 0x88},
        {0x38, 0xD7},
        {0x39, 0xD7},
        {0x3A, 0xFF}}},
      {"ct1745 line 0", MixerChip::ct1745, false, 0, 2, 0x00, {{0x38, 0xF8}, {0x39, 0xF8}}},
      {"ct1745 line -62", MixerChip::ct1745, false, -62, 2, 0xFF, {{0x38, 0x07}, {0x39, 0x07}}},
      {"ct1745 mic -20",
       MixerChip::ct1745,
       true,
       -20,
       2,
       0x00,
       {{0x3D, 0x01}, {0x3E, 0x01}, {0x3A, 0xA8}, {0x38, 0x00}, {0x39, 0x00}, {0x43, 0x01}}},
      {"ct1745 mic -20 on ones",
       MixerChip::ct1745,
       true,
       -20,
       2,
       0xFF,
       {{0x3D, 0x81}, {0x3E, 0x81}, {0x3A, 0xAF}, {0x38, 0xFF}}},
      {"ct1345 mic -8 on zeros",
       MixerChip::ct1345,
       true,
       -8,
       4,
       0x00,
       {{0x00, 0xFF},
        {0x01, 0x11},
        {0x20, 0x1B},
        {0x04, 0x00},
        {0x26, 0xEE},
        {0x22, 0x00},
        {0x0E, 0x20},
        {0x0C, 0x2C},
        {0x0A, 0x04},
        {0x2E, 0x00}}},
      {"ct1345 mic 0", MixerChip::ct1345, true, 0, 4, 0x00, {{0x0A, 0x06}}},
      {"ct1345 mic -24 on ones",
       MixerChip::ct1345,
       true,
       -24,
       4,
       0xFF,
       {{0x04, 0x11},
        {0x26, 0xFF},
        {0x22, 0x11},
        {0x0E, 0xFD},
        {0x0C, 0xFD},
        {0x0A, 0xF9},
        {0x2E, 0xFF}}},
      {"ct1345 line -28", MixerChip::ct1345, false, -28, 4, 0x00, {{0x0C, 0x2E}, {0x2E, 0x88}}},
      {"ct1345 line 0", MixerChip::ct1345, false, 0, 4, 0x00, {{0x2E, 0xEE}, {0x0A, 0x00}}},
      {"ct1345 line -56 on ones",
       MixerChip::ct1345,
       false,
       -56,
       4,
       0xFF,
       {{0x0C, 0xFF}, {0x2E, 0x11}, {0x0A, 0xFF}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Zeros show which bits get set; ones show which get cleared and which are left alone, so a
    // mask that is too wide or too narrow needs both fills to be caught.
    registers.fill(c.fill);
    MixerInput input;
    input.mic = c.mic;
    input.level = c.level;
    input.levelStep = c.levelStep;
    programMixer(c.chip, input);
    for (const Register& r : c.expected)
      EXPECT_EQ(int(registers[r.index]), int(r.value)) << "register " << int(r.index);
  }
}

// The limits are where the fields reach their bottom: 31 - 62 / 2 = 0 for the CT1745 and 3 - 24 /
// 8 = 0 for the CT1345 microphone. The CT1345 line input ends at 15 - 56 / 4 = 1, which is already
// 0 in the three bits that are kept.
TEST(MixerLevels, LowestLevelByChipAndSource) {
  EXPECT_EQ(lowestMixerLevel(MixerChip::ct1745, false), -62);
  EXPECT_EQ(lowestMixerLevel(MixerChip::ct1745, true), -62);
  EXPECT_EQ(lowestMixerLevel(MixerChip::ct1345, false), -56);
  EXPECT_EQ(lowestMixerLevel(MixerChip::ct1345, true), -24);
}

}  // namespace
