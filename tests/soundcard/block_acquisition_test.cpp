/*
 * Checks how one block of samples is recorded, by comparing the port accesses of acquireBlock with
 * the exact bytes the DMA controller and the DSP need. The version and channels in the global
 * soundCard record choose the 8-bit or the 16-bit path; the bus only plays back answers and
 * records accesses. On either path the controller is programmed first, then the DSP gets its rate
 * and length, and then the channel's count is polled until it reads 0xFFFF. Further tests cover
 * the ways this can fail: a count that never ends, a DSP that stays busy, and a channel that does
 * not belong to the path.
 */
#include "soundcard/block_acquisition.h"

#include <gtest/gtest.h>

#include "soundcard/dsp_protocol.h"
#include "soundcard/sample_buffers.h"
#include "soundcard/sound_card_config.h"
#include "tests/soundcard/card_test_support.h"

namespace {

using A = PortAccess;

class BlockAcquisitionTest : public ::testing::Test {
 protected:
  // Base 0x220 puts the DSP's write port at 0x22C and its reset port at 0x226, the numbers used
  // throughout these tests. The page 3 must turn up in the page register of the channel in use.
  void SetUp() override {
    useCardAt(0x220);
    dmaPage = 3;
    answerAsIdleCard(bus);
  }
  // Changes just the record, not the answers of the bus. Channel 8 stands for none.
  void useCard(double version, std::uint8_t dma8, std::uint8_t dma16) {
    soundCard.dspVersion = version;
    soundCard.dma8 = dma8;
    soundCard.dma16 = dma16;
  }
  std::vector<std::uint8_t> dspBytes() const { return bus.valuesWrittenTo(0x22C); }
  // The writes outside the DSP, in order: the DMA controller's programming.
  std::vector<A> dmaWrites() const {
    // Only port 0x22C is left out, so a DSP reset through 0x226 would show up here as well. An
    // exact match therefore also proves that no reset took place.
    std::vector<A> writes;
    for (const A& a : bus.accesses)
      if (a.kind == A::write && a.port != 0x22C) writes.push_back(a);
    return writes;
  }
  RecordingBus bus;
};

TEST_F(BlockAcquisitionTest, EightBitPathProgramsTheControllerBeforeTheDsp) {
  useCard(3.02, 2, 8);
  ASSERT_EQ(acquireBlock(4096, 11025), 0);
  // In order: mask channel 2 (4 + 2), clear the byte flip-flop, set the mode (0x44 + 2), address 0
  // as two bytes, page, count, unmask. The count is one less than the length, 4096 - 1 = 0x0FFF,
  // low byte first. The flip-flop has to be cleared before the two-byte values, or their halves
  // could be swapped.
  const std::vector<A> expected = {
      {A::write, 0x0A, 6},    {A::write, 0x0C, 0},    {A::write, 0x0B, 0x46},
      {A::write, 0x04, 0},    {A::write, 0x04, 0},    {A::write, 0x81, 3},
      {A::write, 0x05, 0xFF}, {A::write, 0x05, 0x0F}, {A::write, 0x0A, 2}};
  EXPECT_EQ(dmaWrites(), expected);
  // The time constant is 256 - 1000000 / 11025 = 165.3, cut to 165 = 0xA5. Then come the input
  // command 0x24 and the length less one, low byte first.
  EXPECT_EQ(dspBytes(), (std::vector<std::uint8_t>{0x40, 0xA5, 0x24, 0xFF, 0x0F}));
  // The last write to the controller comes before the first DSP command.
  std::size_t unmask = 0, firstCommand = 0;
  // Port 0x0A is written twice, to mask and to unmask, so unmask keeps the last index while
  // firstCommand keeps the first. If the DSP were started before the unmasking, it would ask for
  // transfers that the controller still holds back.
  for (std::size_t i = 0; i < bus.accesses.size(); ++i) {
    const A& a = bus.accesses[i];
    if (a.kind == A::write && a.port == 0x0A) unmask = i;
    if (a.kind == A::write && a.port == 0x22C && firstCommand == 0) firstCommand = i;
  }
  EXPECT_LT(unmask, firstCommand);
  EXPECT_EQ(bus.readsOf(0x05), 2);  // one count read, at terminal count at once
  // Reading 0x22E acknowledges the DSP's 8-bit interrupt, so it has to follow the end of the
  // transfer.
  EXPECT_EQ(bus.accesses.back(), (A{A::read, 0x22E, 0x80}));
}

TEST_F(BlockAcquisitionTest, SixteenBitPathOnChannelFive) {
  useCard(4.0, 1, 5);  // exactly 4.0 takes the 16-bit path
  ASSERT_EQ(acquireBlock(1024, 44100), 0);
  // Channel 5 is channel 1 of the second controller, hence mask 4 + 1, mode 0x44 + 1 and unmask 1.
  // The count is in 16-bit words, so 1024 samples give 0x03FF and not twice that.
  const std::vector<A> expected = {
      {A::write, 0xD4, 5},    {A::write, 0xD8, 0},    {A::write, 0xD6, 0x45},
      {A::write, 0xC4, 0},    {A::write, 0xC4, 0},    {A::write, 0x8B, 3},
      {A::write, 0xC6, 0xFF}, {A::write, 0xC6, 0x03}, {A::write, 0xD4, 1}};
  EXPECT_EQ(dmaWrites(), expected);
  // The rate goes out as it is, high byte first: 44100 = 0xAC44. The length less one follows low
  // byte first, the opposite order.
  EXPECT_EQ(dspBytes(), (std::vector<std::uint8_t>{0x42, 0xAC, 0x44, 0xBA, 0x10, 0xFF, 0x03}));
  EXPECT_EQ(bus.readsOf(0xC6), 2);
}

TEST_F(BlockAcquisitionTest, PagePortsOfEveryChannel) {
  const struct {
    double version;
    std::uint8_t channel;
    std::uint16_t pagePort;
  } cases[] = {{3.02, 0, 0x87}, {3.02, 1, 0x83}, {3.02, 2, 0x81}, {3.02, 3, 0x82},
               {4.05, 5, 0x8B}, {4.05, 6, 0x89}, {4.05, 7, 0x8A}};
  for (const auto& c : cases) {
    bus.accesses.clear();
    // The channel under test goes to the path it belongs to. An 8-bit case gets no 16-bit channel;
    // a 16-bit case keeps channel 1 as an 8-bit channel that must not be used.
    useCard(c.version, c.channel < 4 ? c.channel : 1, c.channel < 4 ? 8 : c.channel);
    ASSERT_EQ(acquireBlock(1024, 22050), 0);
    EXPECT_EQ(bus.valuesWrittenTo(c.pagePort), std::vector<std::uint8_t>{3}) << int(c.channel);
  }
}

TEST_F(BlockAcquisitionTest, RatesAndLengthsReachTheDspAsTheCommandsNeedThem) {
  // The time constant is cut, not rounded: 22050 Hz gives 256 - 45.35 = 210.65, so 210 = 0xD2. Up
  // to 16000 Hz command 0x24 carries the length itself; from 16001 Hz on, 0x48 sets the length and
  // 0x99 starts the input. A single sample is sent as length 0.
  const struct {
    double version;
    std::uint16_t count, rate;
    std::vector<std::uint8_t> bytes;
  } cases[] = {
      {3.02, 1024, 11025, {0x40, 0xA5, 0x24, 0xFF, 0x03}},
      {3.02, 1024, 22050, {0x40, 0xD2, 0x48, 0xFF, 0x03, 0x99}},
      {3.02, 4096, 44100, {0x40, 0xE9, 0x48, 0xFF, 0x0F, 0x99}},
      {3.02, 1024, 16000, {0x40, 0xC1, 0x24, 0xFF, 0x03}},
      {3.02, 1024, 16001, {0x40, 0xC1, 0x48, 0xFF, 0x03, 0x99}},
      {3.02, 1, 10000, {0x40, 0x9C, 0x24, 0x00, 0x00}},
      {2.01, 16384, 11025, {0x40, 0xA5, 0x24, 0xFF, 0x3F}},
      {4.05, 1024, 11025, {0x42, 0x2B, 0x11, 0xBA, 0x10, 0xFF, 0x03}},
      {4.05, 1024, 22050, {0x42, 0x56, 0x22, 0xBA, 0x10, 0xFF, 0x03}},
      {4.05, 1, 40000, {0x42, 0x9C, 0x40, 0xBA, 0x10, 0x00, 0x00}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rate);
    bus.accesses.clear();
    useCard(c.version, 1, 5);
    ASSERT_EQ(acquireBlock(c.count, c.rate), 0);
    EXPECT_EQ(dspBytes(), c.bytes);
  }
}

TEST_F(BlockAcquisitionTest, KorsetsEightBitTestWaitsAfterTheTimeConstant) {
  // The last argument is the wait in milliseconds. Rate 10000 gives 256 - 100 = 0x9C, and 1000
  // samples give 999 = 0x03E7.
  startDspInput8(1000, 10000, 10);
  std::vector<A> dspAndDelays;
  for (const A& a : bus.accesses)
    if (a.kind != A::read) dspAndDelays.push_back(a);
  const std::vector<A> expected = {{A::write, 0x22C, 0x40}, {A::write, 0x22C, 0x9C},
                                   {A::delay, 0, 0, 10},    {A::write, 0x22C, 0x24},
                                   {A::write, 0x22C, 0xE7}, {A::write, 0x22C, 0x03}};
  EXPECT_EQ(dspAndDelays, expected);
}

TEST_F(BlockAcquisitionTest, WaitsUntilTerminalCount) {
  useCard(3.02, 1, 8);
  // The counter is shared because the bus keeps the function object, while the test still has to
  // read the same count afterwards.
  auto countReads = std::make_shared<int>(0);
  bus.onRead = [countReads](std::uint16_t port) -> std::uint8_t {
    if (port == 0x03) return ++*countReads > 200 ? 0xFF : 0x10;  // terminal after 100 polls
    return port == 0x22C ? 0x00 : 0x80;
  };
  ASSERT_EQ(acquireBlock(1024, 44100), 0);
  // A poll reads the count as two bytes. The first 100 polls see 0x1010, and the next one sees
  // 0xFFFF and ends the wait: 2 * 101 = 202.
  EXPECT_EQ(*countReads, 202);
}

TEST_F(BlockAcquisitionTest, TransferThatNeverEndsTimesOut) {
  const struct {
    double version;
    std::uint8_t dma8, dma16;
    std::uint16_t countPort, count, rate;
  } cases[] = {{3.02, 1, 8, 0x03, 1024, 44100},
               {4.05, 1, 6, 0xCA, 1024, 44100},
               {3.02, 0, 8, 0x01, 16384, 11025}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.countPort);
    bus.accesses.clear();
    useCard(c.version, c.dma8, c.dma16);
    // A card on another channel: this channel's count never moves.
    bus.onRead = [](std::uint16_t port) -> std::uint8_t {
      // Bit 7 clear at 0x22C means that the DSP takes the next byte. The commands thus go through,
      // and the block fails on the count alone, which stays at 0x0000.
      if (port == 0x22C) return 0x00;
      if (port == 0x22E) return 0x80;
      return 0x00;
    };
    EXPECT_NE(acquireBlock(c.count, c.rate), 0);
    unsigned waitedMs = 0;
    for (const A& a : bus.accesses) waitedMs += a.ms;
    // Each port access counts as one microsecond on top of the recorded delays. The limit is twice
    // the block's duration plus 500 ms: 1024 samples at 44100 Hz last 23.2 ms, so the wait ends
    // between 546.4 and 556.4 ms.
    double emulatedMs = waitedMs + bus.accesses.size() / 1000.0;
    double blockMs = 1000.0 * c.count / c.rate;
    EXPECT_GE(emulatedMs, 2 * blockMs + 500);
    EXPECT_LE(emulatedMs, 2 * blockMs + 510);
    EXPECT_GT(bus.readsOf(c.countPort), 0);
    // Then the channel is masked again and the DSP reset.
    std::vector<std::uint16_t> ports = bus.writtenPorts();
    ASSERT_GE(ports.size(), 3u);
    std::uint16_t maskPort = c.version >= 4.0 ? 0xD4 : 0x0A;
    // Bit 2 of the value masks the channel given by the two low bits. Channel 6 is number 2 on its
    // controller, so 4 + 2 = 6; 8-bit channel 1 gives 5.
    std::uint8_t maskValue = c.version >= 4.0 ? 4 + (c.dma16 - 4) : 4 + c.dma8;
    EXPECT_EQ(std::vector<std::uint16_t>(ports.end() - 3, ports.end()),
              (std::vector<std::uint16_t>{maskPort, 0x226, 0x226}));
    EXPECT_EQ(bus.valuesWrittenTo(maskPort).back(), maskValue);
  }
  EXPECT_NE(std::string(acquisitionTimeoutText).find("BLASTER.ENV"), std::string::npos);
}

TEST_F(BlockAcquisitionTest, SilentDspEndsTheBlockWithoutWaitingForTheCount) {
  useCard(4.05, 1, 5);
  // Reads then give 0xFF, and bit 7 set at 0x22C means busy. As no command gets through, no
  // transfer can end, so polling the count would only use up the whole time limit.
  bus.onRead = nullptr;  // the DSP stays busy
  EXPECT_NE(acquireBlock(1024, 44100), 0);
  EXPECT_EQ(bus.readsOf(0xC6), 0);
}

TEST_F(BlockAcquisitionTest, NoChannelForThePathIsATimeOutAtOnce) {
  // Having a channel is not enough, it must fit the path: below 4.00 the 16-bit channel 5 is of no
  // use, and 4 does not count as a 16-bit channel. The call fails before it touches any port.
  const struct {
    double version;
    std::uint8_t dma8, dma16;
  } cases[] = {{4.05, 8, 8}, {3.02, 8, 5}, {4.05, 8, 4}};
  for (const auto& c : cases) {
    bus.accesses.clear();
    useCard(c.version, c.dma8, c.dma16);
    EXPECT_NE(acquireBlock(1024, 44100), 0);
    EXPECT_TRUE(bus.accesses.empty());
  }
}

// A transfer asked on a channel its controller does not have (KORSET's
// probing passes channels as found) programs no controller at all.
TEST_F(BlockAcquisitionTest, AChannelOffItsPathProgramsNoController) {
  const TransferChannel cases[] = {{true, 8}, {true, 4}, {false, 4}, {false, 5}};
  for (const TransferChannel& c : cases) {
    SCOPED_TRACE(testing::Message() << c.sixteenBit << " " << int(c.number));
    bus.accesses.clear();
    startBlockTransfer(c, 3, 1024, 22050, 0);
    // This looks at ports other than 0x22C only and says nothing about bytes sent to the DSP.
    EXPECT_TRUE(dmaWrites().empty());
  }
}

// DSP 4 without a 16-bit channel (none, or one that is no 16-bit channel):
// the 8-bit path on the 8-bit channel, with the 8-bit commands.
TEST_F(BlockAcquisitionTest, DspFourWithoutSixteenBitChannelTakesTheEightBitPath) {
  for (std::uint8_t dma16 : {8, 4}) {
    SCOPED_TRACE(int(dma16));
    bus.accesses.clear();
    useCard(4.05, 1, dma16);
    ASSERT_EQ(acquireBlock(1024, 44100), 0);
    // The same bytes as for a 3.02 card at 44100 Hz: a time constant in place of the rate in
    // hertz, then the high-speed pair 0x48 and 0x99. Page port 0x83 and count port 0x03 belong to
    // channel 1.
    EXPECT_EQ(dspBytes(), (std::vector<std::uint8_t>{0x40, 0xE9, 0x48, 0xFF, 0x03, 0x99}));
    EXPECT_EQ(bus.valuesWrittenTo(0x83), std::vector<std::uint8_t>{3});
    EXPECT_EQ(bus.readsOf(0x03), 2);
  }
}

}  // namespace
