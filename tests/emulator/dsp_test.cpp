#include <gtest/gtest.h>

#include <vector>

#include "emulator/machine.h"
#include "platform/ports.h"
#include "tests/emulator/card_driver.h"

namespace {

class DspTest : public ::testing::Test {
 protected:
  void SetUp() override { setClockMode(ClockMode::fast); }
  void configure(const std::string& text) { ASSERT_EQ(configureMachine(text), ""); }
};

TEST_F(DspTest, ResetAnswersOnlyAtTheCardsBase) {
  const std::pair<const char*, unsigned> cards[] = {{"sb16", 0x220},
                                                    {"sb16 base=240", 0x240},
                                                    {"sbpro base=2A0", 0x2A0},
                                                    {"sb20 base=210", 0x210}};
  for (const auto& [text, base] : cards) {
    SCOPED_TRACE(text);
    configure(text);
    std::vector<unsigned> found;
    for (unsigned port = 0x200; port <= 0x350; ++port) {
      inPort(static_cast<std::uint16_t>(port + 0xE));
      if (driverResetDsp(static_cast<std::uint16_t>(port))) found.push_back(port);
    }
    EXPECT_EQ(found, std::vector<unsigned>{base});
  }
}

TEST_F(DspTest, EmptyPortsReadAsAnEmptyBus) {
  configure("sb16");
  for (std::uint16_t port : {0x200, 0x22F, 0x230, 0x240, 0x300, 0x3FF})
    EXPECT_EQ(inPort(port), 0xFF) << std::hex << port;
}

TEST_F(DspTest, ResetNeedsAHeldPulseAndAnswersShortlyAfter) {
  configure("sb16");
  outPort(0x226, 1);
  outPort(0x226, 0);  // held 1 µs: not a reset
  EXPECT_EQ(inPort(0x22E) & 0x80, 0);

  outPort(0x226, 1);
  advanceEmulatedTime(3);
  outPort(0x226, 0);
  EXPECT_EQ(inPort(0x22E) & 0x80, 0) << "not at once";
  advanceEmulatedTime(50);
  EXPECT_EQ(inPort(0x22E) & 0x80, 0x80);
  EXPECT_EQ(inPort(0x22A), 0xAA);
  EXPECT_EQ(inPort(0x22E) & 0x80, 0) << "one byte only";
  EXPECT_EQ(inPort(0x22C) & 0x80, 0) << "ready for commands";
}

TEST_F(DspTest, VersionAndTestCommands) {
  const std::tuple<const char*, int, int> cases[] = {{"sb16", 4, 5},
                                                     {"sbpro", 3, 2},
                                                     {"sb20", 2, 1},
                                                     {"sb16 dsp=4.13", 4, 13},
                                                     {"sb20 dsp=1.05", 1, 5}};
  for (const auto& [text, major, minor] : cases) {
    SCOPED_TRACE(text);
    configure(text);
    ASSERT_TRUE(driverResetDsp(0x220));
    driverDspWrite(0x220, 0xE1);
    EXPECT_EQ(driverDspRead(0x220), major);
    EXPECT_EQ(driverDspRead(0x220), minor);
    EXPECT_EQ(driverDspRead(0x220), -1);
  }
  driverDspWrite(0x220, 0xE0);
  driverDspWrite(0x220, 0x5A);
  EXPECT_EQ(driverDspRead(0x220), 0xA5);
  driverDspWrite(0x220, 0xE4);
  driverDspWrite(0x220, 0x3C);
  driverDspWrite(0x220, 0xE8);
  EXPECT_EQ(driverDspRead(0x220), 0x3C);
}

// The count register follows the time since the input command: one
// transfer per sample period, the first one a full period after it.
TEST_F(DspTest, TimeConstantSetsTheEightBitSamplePeriod) {
  const std::pair<std::uint8_t, std::uint64_t> cases[] = {
      {0x9C, 100}, {0xA5, 91}, {0xD2, 46}, {0xE9, 23}, {0x00, 256}};
  for (const auto& [tc, period] : cases) {
    SCOPED_TRACE(static_cast<int>(tc));
    configure("sbpro");
    ASSERT_TRUE(driverResetDsp(0x220));
    driverProgramDma(1, 2, 0, 1000);
    driverStartInput8(0x220, tc, 1000, false);
    std::uint64_t start = emulatedMicroseconds();
    for (std::uint64_t wait : {period - 2, 3 * period, 10 * period + period / 2}) {
      advanceEmulatedTime(start + wait - emulatedMicroseconds());
      // The low byte is read 1 µs after the wait.
      std::uint64_t done = (wait + 1) / period;
      EXPECT_EQ(driverReadCount(1), 999 - done) << "after " << wait << " us";
    }
    advanceEmulatedTime(1000 * period);
    EXPECT_EQ(driverReadCount(1), 0xFFFF);
  }
}

TEST_F(DspTest, SixteenBitRateCountsWords) {
  configure("sb16");
  ASSERT_TRUE(driverResetDsp(0x220));
  driverProgramDma(5, 2, 0, 4096);
  driverStartInput16(0x220, 44100, 4096);
  std::uint64_t start = emulatedMicroseconds();
  for (std::uint64_t wait : {10, 22, 1000, 50000}) {
    advanceEmulatedTime(start + wait - emulatedMicroseconds());
    std::uint64_t done = (wait + 1) * 44100 / 1000000;
    EXPECT_EQ(driverReadCount(5), 4095 - done) << "after " << wait << " us";
  }
  EXPECT_TRUE(driverWaitTerminalCount(5));
  // 4096 samples at 44100 Hz take 92.88 ms.
  EXPECT_GE(emulatedMicroseconds() - start, 92879u);
  EXPECT_LT(emulatedMicroseconds() - start, 93000u);
}

TEST_F(DspTest, CardsWithoutTheCommandIgnoreIt) {
  configure("sbpro");  // DSP 3.02: no 16-bit input
  ASSERT_TRUE(driverResetDsp(0x220));
  driverProgramDma(1, 2, 0, 100);
  driverStartInput16(0x220, 44100, 100);
  advanceEmulatedTime(100000);
  EXPECT_EQ(driverReadCount(1), 99);
  driverDspWrite(0x220, 0xE1);  // and the command stream is still in step
  EXPECT_EQ(driverDspRead(0x220), 3);
}

TEST_F(DspTest, ResetAbortsARecording) {
  configure("sb16");
  ASSERT_TRUE(driverResetDsp(0x220));
  driverProgramDma(5, 2, 0, 1000);
  driverStartInput16(0x220, 10000, 1000);
  advanceEmulatedTime(10000);
  ASSERT_TRUE(driverResetDsp(0x220));
  std::uint16_t count = driverReadCount(5);
  EXPECT_LT(count, 999);
  advanceEmulatedTime(1000000);
  EXPECT_EQ(driverReadCount(5), count);
}

}  // namespace
