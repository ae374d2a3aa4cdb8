#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "emulator/input_levels.h"
#include "emulator/machine.h"
#include "platform/ports.h"
#include "tests/emulator/card_driver.h"

namespace {

// The first port selects the register and the second takes its value, so the two writes must stay
// in this order.
void writeOpl(std::uint8_t reg, std::uint8_t value) {
  outPort(0x388, reg);
  outPort(0x389, value);
}

// The single-operator sine the analyser's test tone programs, on voice 0
// or another: the chip's voices have their first operators at these
// register offsets.
constexpr int firstOperatorOfVoice[9] = {0x00, 0x01, 0x02, 0x08, 0x09, 0x0A, 0x10, 0x11, 0x12};

void startTone(std::uint8_t multiplierRegister, std::uint8_t attenuation, std::uint8_t fLow,
               std::uint8_t keyBlock, int voice = 0) {
  for (int r = 0; r < 256; ++r) writeOpl(static_cast<std::uint8_t>(r), 0);
  const int op = firstOperatorOfVoice[voice];
  const std::pair<int, std::uint8_t> writes[] = {{0x20 + op, multiplierRegister},
                                                 {0x40 + op, attenuation},
                                                 {0x60 + op, 0xF0},
                                                 {0x80 + op, 0x0F},
                                                 {0xC0 + voice, 0x01},
                                                 {0xE0 + op, 0x00},
                                                 {0xA0 + voice, fLow},
                                                 {0xB0 + voice, keyBlock}};
  for (auto [reg, value] : writes) writeOpl(static_cast<std::uint8_t>(reg), value);
}

// Frequency from the first and last rising zero crossings (interpolated).
double measuredHz(const std::vector<std::int16_t>& s, double rate) {
  double first = -1, last = -1;
  int rises = 0;
  for (std::size_t k = 1; k < s.size(); ++k) {
    if (s[k - 1] < 0 && s[k] >= 0) {
      // From -100 to 300 the crossing lies a quarter of a sample after k - 1. The divisor cannot
      // be zero, as the earlier sample is negative and the later one is not.
      double t = (k - 1) + double(-s[k - 1]) / (s[k] - s[k - 1]);
      if (first < 0) first = t;
      last = t;
      ++rises;
    }
  }
  // n rising crossings enclose n - 1 periods. With fewer than two there is no period to measure,
  // and the result is 0.
  return rises < 2 ? 0 : (rises - 1) * rate / (last - first);
}

class OplTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setClockMode(ClockMode::fast);
    ASSERT_EQ(configureMachine("sb16 line=lineout"), "");
    ASSERT_TRUE(driverResetDsp(0x220));
    driverSelectCt1745Input(0x220, false);
    // Sets the master and FM volumes of both sides to 0 dB; at their reset value 0xC0 the expected
    // levels would not be reached.
    for (std::uint8_t reg : {0x30, 0x31, 0x34, 0x35}) driverWriteMixer(0x220, reg, 0xF8);
  }
};

TEST_F(OplTest, ProgrammedFrequencyAndLevelReachTheLineOutput) {
  struct Case {
    double hz;
    std::uint8_t mult, fLow, keyBlock;
  };
  // F-number, block and multiplier for 20, 440, 1000, 5000, 10000 Hz.
  const Case cases[] = {{20, 0x21, 0xD1, 0x24},
                        {440, 0x21, 0x40, 0x32},
                        {1000, 0x21, 0x8F, 0x36},
                        {5000, 0x21, 0x33, 0x3F},
                        {10000, 0x42, 0x33, 0x3F}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hz);
    startTone(c.mult, 0, c.fLow, c.keyBlock);
    // Puts the number together from both registers: for 1000 Hz, 0x8F and the low bits of 0x36
    // give 0x28F = 655, with block 5. That makes 655 * 32 * 49715.9 / 2^20, about 993.8 Hz.
    int fNumber = c.fLow | ((c.keyBlock & 3) << 8);
    int block = (c.keyBlock >> 2) & 7;
    // The real chip's clock, 14.31818 MHz / 288: the tones sound about 0.57 %
    // below what the analyser's formula (2^20 / 20.971859 Hz) asks for.
    double programmed =
        fNumber * (c.mult & 0x0F) * std::ldexp(1.0, block) * (14318180.0 / 288) / (1 << 20);
    ASSERT_NEAR(programmed, c.hz * 0.9943, c.hz * 0.005);
    // The 20 Hz tone gets the longest block a 16-bit count allows, about 1.5 s or 29 periods;
    // 16384 samples would hold only about 7.
    std::vector<std::int16_t> got = driverRecord16(0x220, 44100, c.hz < 100 ? 65535 : 16384);
    EXPECT_NEAR(measuredHz(got, 44100), programmed, programmed * 2e-4);
    EXPECT_NEAR(rmsOf(got), oplFullLevelVolts * 32768 / std::numbers::sqrt2, 3);
  }
}

// Each of the nine voices sounds from its own operator registers: the same
// tone at the same level whichever voice plays it.
TEST_F(OplTest, EveryVoiceSoundsFromItsOwnOperators) {
  for (int voice = 0; voice < 9; ++voice) {
    SCOPED_TRACE(voice);
    startTone(0x21, 0, 0x8F, 0x36, voice);
    std::vector<std::int16_t> got = driverRecord16(0x220, 44100, 8192);
    EXPECT_NEAR(measuredHz(got, 44100), 994.3, 5);
    EXPECT_NEAR(rmsOf(got), oplFullLevelVolts * 32768 / std::numbers::sqrt2, 3);
  }
}

TEST_F(OplTest, AttenuationStepsAreThreeQuartersOfADecibel) {
  startTone(0x21, 0, 0x8F, 0x36);
  double full = rmsOf(driverRecord16(0x220, 44100, 8192));
  // 13 steps of 0.75 dB are 9.75 dB. The key stays on, so the new attenuation must act on the
  // sounding note.
  writeOpl(0x40, 13);  // the analyser's -10 dB
  double lower = rmsOf(driverRecord16(0x220, 44100, 8192));
  EXPECT_NEAR(20 * std::log10(full / lower), 9.75, 0.02);
  driverWriteMixer(0x220, 0x30, 0xE8);  // master -4 dB on the left, 0 dB on the right
  double quieter = rmsOf(driverRecord16(0x220, 44100, 8192));
  EXPECT_LT(quieter, lower);
  // 0x36 without the key bit 0x20; block and frequency bits stay the same. The recording must then
  // be exactly silent.
  writeOpl(0xB0, 0x16);  // key off
  EXPECT_EQ(rmsOf(driverRecord16(0x220, 44100, 1024)), 0.0);
}

// A tone that decays settles at its sustain level, 3 dB a step; without a
// decay it stays at its full level whatever the sustain level says.
TEST_F(OplTest, ADecayingToneSettlesAtItsSustainLevel) {
  startTone(0x21, 0, 0x8F, 0x36);
  const double full = rmsOf(driverRecord16(0x220, 44100, 8192));
  const struct {
    std::uint8_t attackDecay, sustainRelease;
    double decibelsBelow;
  } cases[] = {{0xF0, 0x5F, 0}, {0xF4, 0x3F, 9}, {0xF1, 0x5F, 15}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.decibelsBelow);
    writeOpl(0x60, c.attackDecay);
    writeOpl(0x80, c.sustainRelease);
    const double level = rmsOf(driverRecord16(0x220, 44100, 8192));
    EXPECT_NEAR(20 * std::log10(full / level), c.decibelsBelow, 0.05);
  }
}

TEST_F(OplTest, ARetuneKeepsThePhase) {
  startTone(0x21, 0, 0x8F, 0x36);
  driverProgramDma(5, 2, 0, 4410);
  driverStartInput16(0x220, 44100, 4410);
  // The block lasts 100 ms, so this stops halfway, with the transfer still running when the
  // frequency changes.
  advanceEmulatedTime(50000);
  writeOpl(0xA0, 0x90);  // a tiny retune in the middle of the block
  ASSERT_TRUE(driverWaitTerminalCount(5));
  std::vector<std::int16_t> got = samples16(0x20000, 4410);
  // A restarted phase would show as a jump between two neighbouring samples, at worst twice the
  // peak.
  int largestStep = 0;
  for (std::size_t k = 1; k < got.size(); ++k)
    largestStep = std::max(largestStep, std::abs(got[k] - got[k - 1]));
  // A 1 kHz sine of 2621 counts moves at most 374 counts a sample.
  EXPECT_LT(largestStep, 380);
}

}  // namespace
