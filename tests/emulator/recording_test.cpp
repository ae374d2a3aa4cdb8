/*
 * Checks what the emulated sound card delivers when it records, and at which emulated moment. A
 * test configures the machine with a card and a signal source, resets the DSP at 0x220, programs a
 * DMA channel and starts input. Emulated time then advances, through a wait for terminal count or
 * by a fixed number of microseconds, and memory, DMA counts or interrupt bits are compared with
 * values worked out from the waveform. Checks for untouched samples rely on emulated memory
 * holding zeros after configuration.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "emulator/machine.h"
#include "platform/ports.h"
#include "tests/emulator/card_driver.h"

namespace {

class RecordingTest : public ::testing::Test {
 protected:
  void SetUp() override { setClockMode(ClockMode::fast); }
};

TEST_F(RecordingTest, SineAtHalfFullScaleLandsAsTheExpectedSixteenBitSamples) {
  const double rms = 0.5 / std::numbers::sqrt2;
  ASSERT_EQ(configureMachine("sb16 line=sine:1000:" + std::to_string(rms)), "");
  ASSERT_TRUE(driverResetDsp(0x220));
  driverSelectCt1745Input(0x220, false);  // line at 0 dB
  for (int block = 0; block < 2; ++block) {
    SCOPED_TRACE(block);
    advanceEmulatedTime(12345);  // blocks are separate recordings
    driverProgramDma(5, 2, 0, 1024);
    driverStartInput16(0x220, 44100, 1024);
    // Sample k has the voltage of start + k / 44100, so start is read right after the input
    // command. An error of one sample would show: at this level neighbours differ by up to about
    // 2300 counts.
    double start = emulatedMicroseconds() / 1e6;
    ASSERT_TRUE(driverWaitTerminalCount(5));
    std::vector<std::int16_t> got = samples16(0x20000, 1024);
    // The machine got the level as text with six decimals, 0.353553, so the peak is computed from
    // that text and not from rms.
    double peak = std::stod(std::to_string(rms)) * std::numbers::sqrt2;
    for (int k = 0; k < 1024; ++k) {
      double t = start + k / 44100.0;
      double expected = std::round(32768 * peak * std::sin(2 * std::numbers::pi * 1000 * t));
      ASSERT_NEAR(got[k], expected, 1.0) << "sample " << k;
    }
    EXPECT_EQ(samples16(0x20000 + 2048, 1)[0], 0) << "nothing past the block";
  }
}

TEST_F(RecordingTest, EightBitPathIsUnsignedAroundHalfScale) {
  // 0.25 of full scale is 32 of the 128 counts on either side of the middle, so the two levels are
  // 128 + 32 = 160 and 128 - 32 = 96.
  ASSERT_EQ(configureMachine("sbpro line=square:100:0.25"), "");
  ASSERT_TRUE(driverResetDsp(0x220));
  driverWriteMixer(0x220, 0x0C, 0x2E);  // line source
  driverWriteMixer(0x220, 0x2E, 0xFF);  // line volume 0 dB
  driverProgramDma(1, 3, 0, 4000);
  // Time constant 0xE9 is 233, and 256 - 233 = 23 µs a sample gives 43478 Hz, or 434.8 samples for
  // one 100 Hz period.
  driverStartInput8(0x220, 0xE9, 4000, true);
  ASSERT_TRUE(driverWaitTerminalCount(1));
  std::uint8_t* memory = emulatedMemory();
  int high = 0, low = 0;
  for (int k = 0; k < 4000; ++k) {
    std::uint8_t s = memory[0x30000 + k];
    ASSERT_TRUE(s == 160 || s == 96) << "sample " << k << " = " << int(s);
    (s == 160 ? high : low)++;
  }
  EXPECT_NEAR(high, low, 220);  // 9.2 periods of 434.8 samples: at most half a period apart
}

TEST_F(RecordingTest, SixteenBitSamplesGoBytewiseWithoutAWordChannel) {
  ASSERT_EQ(configureMachine("sb16 dma16=none dma8=3 line=sine:1000:0.7"), "");
  ASSERT_TRUE(driverResetDsp(0x220));
  driverSelectCt1745Input(0x220, false);  // line at 0 dB
  driverProgramDma(3, 4, 0, 2000);        // 1000 samples of two bytes
  // The DSP counts 1000 samples where the DMA channel counts 2000 bytes. Were only half the bytes
  // moved, 500 samples would stay 0 and the check for more than 900 would fail.
  driverStartInput16(0x220, 44100, 1000);
  ASSERT_TRUE(driverWaitTerminalCount(3));
  std::vector<std::int16_t> got = samples16(0x40000, 1000);
  int nonZero = 0;
  for (std::int16_t s : got) nonZero += s != 0;
  EXPECT_GT(nonZero, 900);
  EXPECT_GT(*std::max_element(got.begin(), got.end()), 30000);
}

TEST_F(RecordingTest, OtherChannelsAndMaskedChannelsStayPut) {
  ASSERT_EQ(configureMachine("sb16 line=sine:1000:0.7"), "");
  ASSERT_TRUE(driverResetDsp(0x220));
  driverSelectCt1745Input(0x220, false);  // line at 0 dB
  driverProgramDma(6, 2, 0, 100);         // the card uses 5
  driverProgramDma(3, 4, 0, 100);         // and 1
  driverProgramDma(1, 6, 0, 100);
  outPort(0x0A, 0x05);  // mask channel 1
  driverStartInput16(0x220, 44100, 100);
  advanceEmulatedTime(100000);
  // A DMA count holds transfers minus one, so 99 means that none of the 100 has happened, although
  // they need only about 2.3 ms.
  EXPECT_EQ(driverReadCount(6), 99);
  EXPECT_EQ(driverReadCount(3), 99);
  driverStartInput8(0x220, 0xE9, 100, true);
  advanceEmulatedTime(100000);
  EXPECT_EQ(driverReadCount(1), 99);
  std::uint8_t* memory = emulatedMemory();
  for (std::uint32_t page : {0x20000u, 0x40000u, 0x60000u})
    for (int k = 0; k < 200; ++k) ASSERT_EQ(memory[page + k], 0);
  EXPECT_FALSE(driverWaitTerminalCount(6, 1000));
}

TEST_F(RecordingTest, SamplesComeOnlyWhenTheyAreDue) {
  ASSERT_EQ(configureMachine("sb16 line=sine:1000:0.7"), "");
  ASSERT_TRUE(driverResetDsp(0x220));
  driverSelectCt1745Input(0x220, false);  // line at 0 dB
  driverProgramDma(5, 2, 0, 1000);
  driverStartInput16(0x220, 10000, 1000);  // 100 µs a sample
  // Sample k lands at the end of its period, at (k + 1) * 100 µs: by 1050 µs ten have landed, the
  // last at 1000, and the eleventh is due at 1100.
  advanceEmulatedTime(1050);
  std::vector<std::int16_t> got = samples16(0x20000, 20);
  for (int k = 0; k < 10; ++k) EXPECT_NE(got[k], 0) << k;
  for (int k = 10; k < 20; ++k) EXPECT_EQ(got[k], 0) << k;
}

}  // namespace

namespace {

TEST_F(RecordingTest, EachSampleLandsAtItsOwnMicrosecondWhateverThePacing) {
  // A rate that does not divide a second: sample k is due ceil(k * 1e6 /
  // 44100) µs after the input command. Looked at every microsecond, each sample
  // must appear exactly then; a machine looked at only at the end must hold
  // the same samples.
  constexpr std::uint16_t count = 300;
  auto start = [] {
    EXPECT_EQ(configureMachine("sb16 line=square:1000:0.3"), "");
    EXPECT_TRUE(driverResetDsp(0x220));
    driverSelectCt1745Input(0x220, false);
    driverProgramDma(5, 2, 0, count);
    driverStartInput16(0x220, 44100, count);
  };
  auto landed = [] {  // a square wave has no zero sample
    const std::vector<std::int16_t> got = samples16(0x20000, count);
    return static_cast<int>(
        std::count_if(got.begin(), got.end(), [](std::int16_t v) { return v != 0; }));
  };
  start();
  const std::uint64_t started = emulatedMicroseconds();  // the last command byte
  std::vector<std::uint64_t> appeared;
  // Samples land in order, so the count of nonzero ones tells which to time next. All 300 need
  // 6803 µs, within the 8000 steps.
  for (int step = 0; step < 8000 && static_cast<int>(appeared.size()) < count; ++step) {
    advanceEmulatedTime(1);
    while (landed() > static_cast<int>(appeared.size())) appeared.push_back(emulatedMicroseconds());
  }
  ASSERT_EQ(appeared.size(), count);
  // Integer division that rounds up: k = 1 gives 1044099 / 44100 = 23 for 22.7 µs. Index k is
  // compared with due(k + 1) because the first sample lands one period after the command.
  const auto due = [](std::uint64_t k) { return (k * 1000000 + 44099) / 44100; };
  for (std::uint64_t k = 0; k < count; ++k)
    ASSERT_EQ(appeared[k] - started, due(k + 1)) << "sample " << k;
  const std::vector<std::int16_t> stepped = samples16(0x20000, count);

  // The same set-up from configureMachine onwards lets the second run meet the square wave at the
  // same phase, which the comparison needs.
  start();
  advanceEmulatedTime(8000);
  EXPECT_EQ(samples16(0x20000, count), stepped);
}

TEST_F(RecordingTest, EndOfBlockRaisesTheInterruptThatTheStatusPortsAcknowledge) {
  ASSERT_EQ(configureMachine("sb16"), "");
  ASSERT_TRUE(driverResetDsp(0x220));
  // In mixer register 0x82 bit 0 is a pending 8-bit request and bit 1 a 16-bit one; the mask 3
  // drops the other bits.
  EXPECT_EQ(driverReadMixer(0x220, 0x82) & 3, 0);
  driverProgramDma(5, 2, 0, 100);
  driverStartInput16(0x220, 44100, 100);
  ASSERT_TRUE(driverWaitTerminalCount(5));
  EXPECT_EQ(driverReadMixer(0x220, 0x82) & 3, 2) << "16-bit request pending";
  inPort(0x22E);
  EXPECT_EQ(driverReadMixer(0x220, 0x82) & 3, 2) << "base + 0x0E acknowledges only 8-bit";
  inPort(0x22F);
  EXPECT_EQ(driverReadMixer(0x220, 0x82) & 3, 0);

  driverProgramDma(1, 3, 0, 100);
  driverStartInput8(0x220, 0xE9, 100, false);
  ASSERT_TRUE(driverWaitTerminalCount(1));
  EXPECT_EQ(driverReadMixer(0x220, 0x82) & 3, 1);
  inPort(0x22E);
  EXPECT_EQ(driverReadMixer(0x220, 0x82) & 3, 0);
}

TEST_F(RecordingTest, AutoInitialisedInputRunsUntilToldToStop) {
  ASSERT_EQ(configureMachine("sb16 line=sine:1000:0.5"), "");
  ASSERT_TRUE(driverResetDsp(0x220));
  driverSelectCt1745Input(0x220, false);  // line at 0 dB
  // DMA channel 5 auto-initialised over 200 words, the DSP in 100-sample blocks.
  driverProgramDma(5, 2, 0, 200);
  // Written after driverProgramDma so that this mode holds: single transfers, auto-initialise,
  // device to memory, channel 5.
  outPort(0xD6, 0x55);
  driverDspWrite(0x220, 0x42);
  driverDspWrite(0x220, 10000 >> 8);
  driverDspWrite(0x220, 10000 & 0xFF);
  // 0xBE starts 16-bit auto-initialised input, 0x10 asks for signed mono, and the block length
  // follows as samples minus one, low byte first.
  for (std::uint8_t b : {0xBE, 0x10, 99, 0}) driverDspWrite(0x220, b);
  advanceEmulatedTime(100 * 250 + 50);  // two and a half trips round the buffer
  // 250 samples have moved: 200 fill the buffer and reload the count to 199, and 50 more leave
  // 149.
  EXPECT_EQ(driverReadCount(5), 199 - 50);
  // The third block is half done here and ends at sample 300, which leaves 199 - 100 = 99. Running
  // on through the next 100 ms would reach sample 1250 and leave 149.
  driverDspWrite(0x220, 0xD9);  // stop after this block
  advanceEmulatedTime(100000);
  // Stopped after the third block of 100: half way round the 200-word buffer.
  EXPECT_EQ(driverReadCount(5), 99);
}

TEST_F(RecordingTest, DirectInputReadsOneSampleNow) {
  ASSERT_EQ(configureMachine("sbpro line=square:10:0.5"), "");
  ASSERT_TRUE(driverResetDsp(0x220));
  driverWriteMixer(0x220, 0x0C, 0x2E);
  driverWriteMixer(0x220, 0x2E, 0xFF);
  advanceEmulatedTime(10000);  // inside the first, positive half period
  driverDspWrite(0x220, 0x20);
  EXPECT_EQ(driverDspRead(0x220), 128 + 64);
  // A period lasts 100 ms, so 50 ms later the wave is in its negative half, 64 counts below 128
  // instead of above it.
  advanceEmulatedTime(50000);
  driverDspWrite(0x220, 0x20);
  EXPECT_EQ(driverDspRead(0x220), 128 - 64);
}

}  // namespace
