/*
 * Drives the DSP reset, version query, byte transfers, mixer write and DMA count reads against a
 * scripted bus and checks the port traffic they leave behind. A typical test installs an onRead
 * answer, calls a routine and looks at bus.accesses, which records reads, writes and delays in
 * order. The bus lives for a whole test, so loops over cases clear the accesses before each round.
 */
#include "soundcard/dsp_protocol.h"

#include <gtest/gtest.h>

#include <deque>

#include "soundcard/sound_card_config.h"
#include "tests/soundcard/card_test_support.h"

namespace {

using A = PortAccess;

class DspProtocolTest : public ::testing::Test {
 protected:
  // Base 220h puts the reset at 226h, data at 22Ah, write and busy at 22Ch and read status at
  // 22Eh, the literal ports used below.
  void SetUp() override { useCardAt(0x220); }
  RecordingBus bus;
};

// A DSP whose status bit comes up on poll answerPoll (1-based) of the reset.
void answerResetOnPoll(RecordingBus& bus, int answerPoll) {
  // The counter lives behind a shared_ptr because std::function copies its callable; copies of the
  // answer still count on together.
  auto polls = std::make_shared<int>(0);
  bus.onRead = [polls, answerPoll](std::uint16_t port) -> std::uint8_t {
    if (port == 0x22E)
      return ++*polls - 1 == answerPoll ? 0x80 : 0x00;  // the first read is before the reset
    if (port == 0x22A) return 0xAA;
    return 0x00;
  };
}

TEST_F(DspProtocolTest, ResetAcceptsTheAnswerOnTheHundredthPollOnly) {
  const struct {
    int answerPoll;
    int result;
  } cases[] = {{1, 1}, {100, 1}, {101, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answerPoll);
    bus.accesses.clear();
    answerResetOnPoll(bus, c.answerPoll);
    EXPECT_EQ(resetDsp(), c.result);
    // One read comes before the reset and at most 100 polls after it: an answer due on poll 100
    // gives 101 reads, and one due on poll 101 gives 101 too, but fails. The data port is read
    // once on success only, so the result doubles as its read count.
    EXPECT_EQ(bus.readsOf(0x22E), 1 + std::min(c.answerPoll, 100));
    EXPECT_EQ(bus.readsOf(0x22A), c.result);
  }
}

TEST_F(DspProtocolTest, ResetWithoutCardNeverReadsTheDataPort) {
  bus.onRead = [](std::uint16_t) -> std::uint8_t { return 0x00; };
  EXPECT_EQ(resetDsp(), 0);
  EXPECT_EQ(bus.readsOf(0x22E), 101);
  EXPECT_EQ(bus.readsOf(0x22A), 0);
}

TEST_F(DspProtocolTest, ResetHoldsTheLineAsEachProgramDoes) {
  answerResetOnPoll(bus, 1);
  ASSERT_EQ(resetDsp(), 1);
  const std::vector<A> korvan = {
      {A::read, 0x22E, 0x00}, {A::write, 0x226, 1},   {A::read, 0x226, 0x00},
      {A::read, 0x226, 0x00}, {A::read, 0x226, 0x00}, {A::read, 0x226, 0x00},
      {A::write, 0x226, 0},   {A::read, 0x22E, 0x80}, {A::read, 0x22A, 0xAA}};
  EXPECT_EQ(bus.accesses, korvan);

  // KORSET probes other ports: the reset takes them from basePort.
  soundCard.basePort = 0x230;
  bus.accesses.clear();
  bus.onRead = [](std::uint16_t port) -> std::uint8_t { return port == 0x23E ? 0x80 : 0xAA; };
  // soundCard still holds the ports derived from 220h here, so traffic at 23xh shows that the
  // probing reset derives them anew from basePort before its first access.
  ASSERT_EQ(resetDspProbing(), 1);
  const std::vector<A> korset = {{A::read, 0x23E, 0x80}, {A::write, 0x236, 1},
                                 {A::read, 0x236, 0xAA}, {A::read, 0x236, 0xAA},
                                 {A::delay, 0, 0, 1},    {A::read, 0x236, 0xAA},
                                 {A::read, 0x236, 0xAA}, {A::write, 0x236, 0},
                                 {A::read, 0x23E, 0x80}, {A::read, 0x23A, 0xAA}};
  EXPECT_EQ(bus.accesses, korset);
  EXPECT_EQ(soundCard.dspWritePort, 0x23C);
}

TEST_F(DspProtocolTest, VersionTakesTheMinorByteAsHundredths) {
  const struct {
    std::uint8_t major, minor;
    double version;
  } cases[] = {{4, 5, 4.05}, {2, 1, 2.01}, {4, 13, 4.13}, {3, 2, 3.02}};
  for (const auto& c : cases) {
    bus.accesses.clear();
    // The minor byte counts hundredths rather than being appended as digits: 4 and 5 give 4.05, 4
    // and 13 give 4.13.
    auto bytes = std::make_shared<std::deque<std::uint8_t>>(std::deque{c.major, c.minor});
    bus.onRead = [bytes](std::uint16_t port) -> std::uint8_t {
      if (port == 0x22C) return 0x00;
      if (port == 0x22E) return 0x80;
      std::uint8_t b = bytes->front();
      bytes->pop_front();
      return b;
    };
    double version = 0.0;
    EXPECT_TRUE(queryDspVersion(version));
    EXPECT_DOUBLE_EQ(version, c.version);
    EXPECT_EQ(bus.valuesWrittenTo(0x22C), std::vector<std::uint8_t>{0xE1});
  }
}

TEST_F(DspProtocolTest, WriteWaitsWhileTheDspIsBusy) {
  auto busyReads = std::make_shared<int>(3);
  bus.onRead = [busyReads](std::uint16_t) -> std::uint8_t {
    return (*busyReads)-- > 0 ? 0x80 : 0x00;
  };
  EXPECT_TRUE(dspWrite(0x40));
  EXPECT_EQ(bus.readsOf(0x22C), 4);
  EXPECT_EQ(bus.accesses.back(), (A{A::write, 0x22C, 0x40}));
}

TEST_F(DspProtocolTest, WaitsForTheDspGiveUpAfterAHundredMilliseconds) {
  // dspWrite: always busy (an empty bus reads 0xFF); dspRead: never a byte.
  for (bool writing : {true, false}) {
    SCOPED_TRACE(writing ? "write" : "read");
    bus.accesses.clear();
    bus.onRead = writing ? std::function<std::uint8_t(std::uint16_t)>{}
                         : [](std::uint16_t) -> std::uint8_t { return 0x00; };
    // Starts nonzero so that the check for 0 below shows that dspRead clears the byte when it
    // times out.
    std::uint8_t byte = 0xFF;
    EXPECT_FALSE(writing ? dspWrite(0x40) : dspRead(byte));
    unsigned waitedMs = 0;
    int reads = 0;
    for (const A& a : bus.accesses) {
      waitedMs += a.ms;
      reads += a.kind == A::read;
      EXPECT_NE(a.kind, A::write);
    }
    double emulatedMs = waitedMs + reads / 1000.0;  // each port access costs 1 us
    EXPECT_GE(emulatedMs, 99.0);
    EXPECT_LE(emulatedMs, 102.0);
    if (!writing) {
      EXPECT_EQ(byte, 0);
    }
  }
}

TEST_F(DspProtocolTest, WriteMixerChangesOnlyTheMaskedBits) {
  bus.onRead = [](std::uint16_t port) -> std::uint8_t { return port == 0x225 ? 0x80 : 0xFF; };
  // The value stored is (80h and not 7Fh) or 10h = 90h: bit 7 survives from the register, the rest
  // comes from the argument. The index goes out a second time before the data write.
  writeMixer(0x3D, 0x10, 0x7F);
  const std::vector<A> expected = {{A::write, 0x224, 0x3D}, {A::read, 0x225, 0x80},
                                   {A::delay, 0, 0, 2},     {A::write, 0x224, 0x3D},
                                   {A::delay, 0, 0, 2},     {A::write, 0x225, 0x90},
                                   {A::delay, 0, 0, 2}};
  EXPECT_EQ(bus.accesses, expected);
}

TEST_F(DspProtocolTest, CountReadAcknowledgesTheDspOnlyAtTerminalCount) {
  // Here which counts within one controller: the 8-bit count ports are 2 * which + 1, the 16-bit
  // ones C2h + 4 * which, so 3 gives CEh. The low byte comes first, 34h then 12h making 1234h, and
  // 00FFh shows that a low byte of FFh alone is no terminal count.
  const struct {
    bool sixteen;
    std::uint8_t which;
    std::uint16_t port;
    std::uint8_t low, high;
    std::uint16_t count;
    int acknowledgements;
  } cases[] = {{false, 1, 0x03, 0xFF, 0xFF, 0xFFFF, 1},
               {false, 2, 0x05, 0x34, 0x12, 0x1234, 0},
               {false, 0, 0x01, 0xFF, 0x00, 0x00FF, 0},
               {true, 1, 0xC6, 0xFF, 0xFF, 0xFFFF, 1},
               {true, 3, 0xCE, 0x00, 0x01, 0x0100, 0}};
  for (const auto& c : cases) {
    bus.accesses.clear();
    auto reads = std::make_shared<int>(0);
    bus.onRead = [&c, reads](std::uint16_t port) -> std::uint8_t {
      if (port != c.port) return 0x00;
      return (*reads)++ == 0 ? c.low : c.high;
    };
    EXPECT_EQ(c.sixteen ? readDmaCount16(c.which) : readDmaCount8(c.which), c.count);
    EXPECT_EQ(bus.readsOf(c.port), 2);
    EXPECT_EQ(bus.readsOf(0x22E), c.acknowledgements);
    // The total has room for the two count reads and the acknowledgement only, so an extra port
    // access, even a harmless one, fails here.
    EXPECT_EQ(bus.accesses.size(), 2u + c.acknowledgements);
  }
}

TEST(DspPorts, FollowTheBase) {
  soundCard = SoundCardConfig{};
  soundCard.basePort = 0x240;
  deriveDspPorts();
  EXPECT_EQ(soundCard.dspResetPort, 0x246);
  EXPECT_EQ(soundCard.dspReadPort, 0x24A);
  EXPECT_EQ(soundCard.dspWritePort, 0x24C);
  EXPECT_EQ(soundCard.dspReadStatusPort, 0x24E);
}

}  // namespace
