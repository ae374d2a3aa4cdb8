/*
 * Drives the emulated sound card's DSP through its I/O ports and checks reset, commands, sample
 * timing and DMA progress. Each test configures a machine first, then works either with raw port
 * accesses or through the card driver helpers. Recording tests follow one order: reset the DSP,
 * program the DMA channel, start the input command, advance emulated time, then read the DMA count
 * to see how many transfers were made. Port accesses take emulated time themselves, so the timing
 * checks allow for it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "emulator/machine.h"
#include "platform/ports.h"
#include "tests/emulator/card_driver.h"

namespace {

class DspTest : public ::testing::Test {
 protected:
  // The clock mode is set through a free function and outlives a test object, so it is set again
  // before each test.
  void SetUp() override { setClockMode(ClockMode::fast); }
  // An empty string from configureMachine means the text was accepted; anything else is the
  // message shown on failure.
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
    // The whole range is probed, not just the expected base, so a card that answers at a second
    // address fails as surely as one that answers nowhere.
    for (unsigned port = 0x200; port <= 0x350; ++port) {
      inPort(static_cast<std::uint16_t>(port + 0xE));
      if (driverResetDsp(static_cast<std::uint16_t>(port))) found.push_back(port);
    }
    EXPECT_EQ(found, std::vector<unsigned>{base});
  }
}

TEST_F(DspTest, EmptyPortsReadAsAnEmptyBus) {
  configure("sb16");
  // 0x22F is still within the sixteen addresses that start at base 0x220, and 0x230 is the first
  // one past them; 0x240 is a base another configuration could use.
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
  // Reading the data port takes the byte, which is why bit 7 of 0x22E is clear again on the next
  // check.
  EXPECT_EQ(inPort(0x22A), 0xAA);
  EXPECT_EQ(inPort(0x22E) & 0x80, 0) << "one byte only";
  EXPECT_EQ(inPort(0x22C) & 0x80, 0) << "ready for commands";

  // A pulse held with the bit written again counts from its first write.
  outPort(0x226, 1);
  advanceEmulatedTime(3);
  // This second write comes 1 µs before the release. Were the pulse timed from here, it would be
  // as short as the first one above and no reset would follow.
  outPort(0x226, 1);
  outPort(0x226, 0);
  advanceEmulatedTime(50);
  EXPECT_EQ(inPort(0x22E) & 0x80, 0x80);
  EXPECT_EQ(inPort(0x22A), 0xAA);
}

TEST_F(DspTest, VersionAndTestCommands) {
  // The minor version is the number after the point read as a decimal, so 4.13 answers 13 and 1.05
  // answers 5.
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
    // The driver's read gives -1 when no byte arrives, so this proves that the answer is exactly
    // two bytes long.
    EXPECT_EQ(driverDspRead(0x220), -1);
  }
  // The machine is still the last case of the loop, the DSP 1.05. 0xE0 answers the complement of
  // its parameter, 0x5A giving 0xA5; 0xE4 stores a byte that 0xE8 reads back.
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
  // The period in µs is 256 minus the time constant: 0x9C is 156, giving 100, and 0x00 gives the
  // longest, 256.
  const std::pair<std::uint8_t, std::uint64_t> cases[] = {
      {0x9C, 100}, {0xA5, 91}, {0xD2, 46}, {0xE9, 23}, {0x00, 256}};
  for (const auto& [tc, period] : cases) {
    SCOPED_TRACE(static_cast<int>(tc));
    configure("sbpro");
    ASSERT_TRUE(driverResetDsp(0x220));
    driverProgramDma(1, 2, 0, 1000);
    driverStartInput8(0x220, tc, 1000, false);
    std::uint64_t start = emulatedMicroseconds();
    // The waits fall just before the first transfer, just after the third and midway after the
    // tenth. With a period of 100 they are 98, 300 and 1050 µs, so 0, 3 and 10 transfers are done
    // and the count reads 999, 996 and 989.
    for (std::uint64_t wait : {period - 2, 3 * period, 10 * period + period / 2}) {
      // Waits are measured from start, not from the previous read, because reading the count moves
      // the clock too. They must increase, or this unsigned difference would wrap.
      advanceEmulatedTime(start + wait - emulatedMicroseconds());
      // The low byte is read 1 µs after the wait.
      std::uint64_t done = (wait + 1) / period;
      EXPECT_EQ(driverReadCount(1), 999 - done) << "after " << wait << " us";
    }
    // By now more than 1000 periods have passed since the start. The count went from 999 through 0
    // to 0xFFFF and stays there, so no transfer follows the last one of the block.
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
  // At 44100 Hz a sample takes about 22.7 µs. The 22 µs wait is read at 23 µs, just after the
  // first transfer (23 * 0.0441 = 1.01), while the 10 µs wait still finds none; 50000 µs gives
  // 2205 transfers and a count of 1890.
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
  // At this rate 100 samples would need under 3 ms, so a count still at 99 after 100 ms shows that
  // no transfer was made.
  advanceEmulatedTime(100000);
  EXPECT_EQ(driverReadCount(1), 99);
  driverDspWrite(0x220, 0xE1);  // and the command stream is still in step
  EXPECT_EQ(driverDspRead(0x220), 3);
}

// Each command takes its own number of parameter bytes: one byte fewer or
// more would put the command stream out of step. Every parameter is 0xE1,
// so that a byte taken as a command answers the version; after them one
// version query must answer exactly once.
TEST_F(DspTest, EachCommandTakesItsParameterBytes) {
  struct Case {
    const char* card;
    std::uint8_t command;
    int parameters;
    int answers;  // bytes the command itself answers
  };
  std::vector<Case> cases = {{"sb16", 0x10, 1, 0},
                             {"sb16", 0x14, 2, 0},
                             {"sb16", 0x20, 0, 1},
                             {"sb16", 0x24, 2, 0},
                             {"sb16", 0x2C, 0, 0},
                             {"sb16", 0x40, 1, 0},
                             {"sb16", 0x41, 2, 0},
                             {"sb16", 0x42, 2, 0},
                             {"sb16", 0x48, 2, 0},
                             {"sb16", 0x98, 0, 0},
                             {"sb16", 0x99, 0, 0},
                             {"sb16", 0xD1, 0, 0},
                             {"sb16", 0xD3, 0, 0},
                             {"sb16", 0xD8, 0, 1},
                             {"sb16", 0xD9, 0, 0},
                             {"sb16", 0xDA, 0, 0},
                             {"sb16", 0xE0, 1, 1},
                             {"sb16", 0xE1, 0, 2},
                             {"sb16", 0xE4, 1, 0},
                             {"sb16", 0xE8, 0, 1},
                             {"sb16", 0xF2, 0, 0},
                             {"sb16", 0xF3, 0, 0},
                             // Unknown to the earlier DSPs: no parameters.
                             {"sbpro", 0x41, 0, 0},
                             {"sbpro", 0x42, 0, 0},
                             {"sbpro", 0xB8, 0, 0},
                             {"sbpro", 0xC8, 0, 0},
                             {"sbpro", 0xF3, 0, 0},
                             {"sb20 dsp=1.05", 0x48, 0, 0},
                             {"sb20 dsp=2.00", 0x99, 0, 0}};
  // The 16-bit and 8-bit commands of DSP 4: mode byte and length.
  for (int c = 0xB0; c <= 0xCF; ++c) cases.push_back({"sb16", static_cast<std::uint8_t>(c), 3, 0});
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.card << " command 0x" << std::hex << int(c.command));
    configure(c.card);
    ASSERT_TRUE(driverResetDsp(0x220));
    driverDspWrite(0x220, 0xE1);
    // Braced initialisers are evaluated left to right, so the major version is read before the
    // minor one.
    const std::vector<int> version = {driverDspRead(0x220), driverDspRead(0x220)};
    driverDspWrite(0x220, c.command);
    // If 0x41 took one byte instead of two, the second 0xE1 would answer the version as well and
    // four bytes would come back instead of two. If it took three, it would swallow the final
    // query and nothing would come back.
    for (int p = 0; p < c.parameters; ++p) driverDspWrite(0x220, 0xE1);
    driverDspWrite(0x220, 0xE1);
    std::vector<int> answered;
    for (int byte = driverDspRead(0x220); byte >= 0; byte = driverDspRead(0x220))
      answered.push_back(byte);
    // This must be a fatal check: the next line steps two elements back from the end, which needs
    // at least two answers.
    ASSERT_EQ(answered.size(), static_cast<std::size_t>(c.answers + 2));
    EXPECT_EQ(std::vector<int>(answered.end() - 2, answered.end()), version);
  }
}

TEST_F(DspTest, ResetAbortsARecording) {
  configure("sb16");
  ASSERT_TRUE(driverResetDsp(0x220));
  driverProgramDma(5, 2, 0, 1000);
  driverStartInput16(0x220, 10000, 1000);
  // At 10000 Hz, 10 ms is about 100 of the 1000 samples, so the reset falls in the middle of the
  // block.
  advanceEmulatedTime(10000);
  ASSERT_TRUE(driverResetDsp(0x220));
  std::uint16_t count = driverReadCount(5);
  // A count below its starting value proves that the recording was really running before the
  // reset.
  EXPECT_LT(count, 999);
  // One second is ten times what the whole block needs, so a recording that survived the reset
  // would have changed the count.
  advanceEmulatedTime(1000000);
  EXPECT_EQ(driverReadCount(5), count);
}

}  // namespace
