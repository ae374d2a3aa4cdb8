/*
 * Checks the port traffic of the OPL test tone. The fixture's bus logs the accesses, and oplWrites
 * pairs index and data writes back into register writes, which toneRegisters reduces to the last
 * value per register. The tests then cover pitch, level, the three modes and the opening of the FM
 * path on the mixer.
 */
#include "soundcard/test_tone.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>

#include "soundcard/sound_card_config.h"
#include "tests/soundcard/card_test_support.h"

namespace {

using A = PortAccess;
using OplWrite = std::pair<int, int>;

class TestToneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    useCardAt(0x220);
    soundCard.dspVersion = 4.05;
  }
  // The register writes of the OPL chip, in order.
  std::vector<OplWrite> oplWrites() const {
    std::vector<OplWrite> writes;
    int reg = -1;
    // Port 0x388 selects a register and 0x389 writes its data, so a data write belongs to the
    // latest index seen; -1 would show data sent before any index.
    for (const A& a : bus.accesses) {
      if (a.kind != A::write) continue;
      if (a.port == 0x388) reg = a.value;
      if (a.port == 0x389) writes.push_back({reg, a.value});
    }
    return writes;
  }
  std::map<int, int> toneRegisters() const {
    std::map<int, int> regs;
    for (const auto& [reg, value] : oplWrites()) regs[reg] = value;
    return regs;
  }
  // gtest builds a new fixture for each test, so the log starts empty; loops over several cases
  // clear it themselves.
  RecordingBus bus;
};

TEST_F(TestToneTest, WriteOplWaitsAfterIndexAndData) {
  writeOpl(0xA0, 0x8F);
  const std::vector<A> expected = {
      {A::write, 0x388, 0xA0}, {A::delay, 0, 0, 1}, {A::write, 0x389, 0x8F}, {A::delay, 0, 0, 1}};
  EXPECT_EQ(bus.accesses, expected);
}

// B0 holds the key-on bit 0x20, the block field shifted left by 2 and the top two F-number bits.
// For 440 Hz, 0x32 is 0x20 + (4 << 2) + 2, and with A0 = 0x40 the F-number is 0x240 = 576. 10000
// Hz keeps the A0 and B0 of 5000 Hz; the multiplier in the low nibble of register 0x20 doubles
// instead.
TEST_F(TestToneTest, FrequencyBecomesBlockShiftAndFNumber) {
  const struct {
    double frequency;
    int a0, b0, r20;
  } cases[] = {{20, 0xD1, 0x24, 0x21},
               {440, 0x40, 0x32, 0x21},
               {1000, 0x8F, 0x36, 0x21},
               {5000, 0x33, 0x3F, 0x21},
               {10000, 0x33, 0x3F, 0x42},
               // 97 Hz: block 0, F-number 1017; 98 Hz: block 1, F-number 513.
               {97, 1017 & 0xFF, 0x24 + (1017 >> 8), 0x21},
               {98, 513 & 0xFF, 0x28 + 2, 0x21},
               // 6250 Hz: block 6, shift 1, F-number 512.
               {6250, 0x00, 0x3E, 0x42}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.frequency);
    bus.accesses.clear();
    setTestTone(0, c.frequency, 0);
    std::map<int, int> regs = toneRegisters();
    EXPECT_EQ(regs[0xA0], c.a0);
    EXPECT_EQ(regs[0xB0], c.b0);
    EXPECT_EQ(regs[0x20], c.r20);
  }
}

// One step is 0.75 dB, with the fraction dropped: 10 / 0.75 = 13.3 gives 13. The field has six
// bits, so levels below -47.25 dB stay at 63, and levels above 0 give 0.
TEST_F(TestToneTest, LevelBecomesAttenuationInQuarterDecibelSteps) {
  const struct {
    double level;
    int attenuation;
  } cases[] = {{0, 0}, {-10, 13}, {-30, 40}, {-47.25, 63}, {-60, 63}, {-200, 63}, {3, 0}};
  for (const auto& c : cases) {
    bus.accesses.clear();
    setTestTone(0, 1000, c.level);
    EXPECT_EQ(toneRegisters()[0x40], c.attenuation) << c.level;
  }
}

TEST_F(TestToneTest, ModeOneClearsThenStartsTheTone) {
  setTestTone(1, 1000, -10);
  std::vector<OplWrite> writes = oplWrites();
  ASSERT_EQ(writes.size(), 256u + 11u);
  for (int reg = 0; reg < 256; ++reg) ASSERT_EQ(writes[reg], OplWrite(reg, 0));
  // B0 carries the key-on bit and follows the operator settings and A0, so the note starts with
  // them in place. The zeros in B1 to B3 keep those channels silent.
  const std::vector<OplWrite> tone = {{0x20, 0x21}, {0x40, 13},   {0x60, 0xF0}, {0x80, 0x0F},
                                      {0xC0, 0x01}, {0xE0, 0x00}, {0xA0, 0x8F}, {0xB0, 0x36},
                                      {0xB1, 0x00}, {0xB2, 0x00}, {0xB3, 0x00}};
  EXPECT_EQ(std::vector<OplWrite>(writes.begin() + 256, writes.end()), tone);
}

TEST_F(TestToneTest, ModeZeroRetunesWithoutTouchingOtherRegisters) {
  setTestTone(0, 440, 0);
  std::vector<OplWrite> writes = oplWrites();
  ASSERT_EQ(writes.size(), 11u);
  for (const auto& [reg, value] : writes) EXPECT_GE(reg, 0x20);
}

TEST_F(TestToneTest, ModeMinusOneOnlyClears) {
  setTestTone(-1, 1000, 0);
  std::vector<OplWrite> writes = oplWrites();
  ASSERT_EQ(writes.size(), 256u);
  for (int reg = 0; reg < 256; ++reg) EXPECT_EQ(writes[reg], OplWrite(reg, 0));
  for (const A& a : bus.accesses)
    if (a.kind != A::delay) {
      EXPECT_TRUE(a.port == 0x388 || a.port == 0x389) << a.port;
    }
}

TEST_F(TestToneTest, FmPathOpensOnTheMixerOfTheCard) {
  const struct {
    double version;
    std::vector<std::uint8_t> registers;
  } cases[] = {{4.05, {0x34, 0x34, 0x35, 0x35}}, {3.02, {0x26, 0x26}}, {2.01, {}}};
  for (const auto& c : cases) {
    bus.accesses.clear();
    // Bit 0 set in the answer must survive in the value written back: 0x01 | 0xF8 is 0xF9 and 0x01
    // | 0xEE is 0xEF. A mixer register is selected twice, once to read and once to write.
    bus.onRead = [](std::uint16_t) -> std::uint8_t { return 0x01; };
    soundCard.dspVersion = c.version;
    setTestTone(0, 1000, 0);
    EXPECT_EQ(bus.valuesWrittenTo(0x224), c.registers) << c.version;
    std::vector<std::uint8_t> data = bus.valuesWrittenTo(0x225);
    for (std::uint8_t value : data) EXPECT_EQ(value, c.version >= 4.0 ? 0xF9 : 0xEF);
  }
}

}  // namespace
