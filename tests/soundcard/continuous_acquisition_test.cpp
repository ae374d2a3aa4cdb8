// The ring recording's ending, at the ports.
#include "soundcard/continuous_acquisition.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "soundcard/sample_buffers.h"
#include "soundcard/sound_card_config.h"
#include "tests/soundcard/card_test_support.h"

namespace {

using A = PortAccess;

// Stopping leaves nothing running: the channel masked, so that no late
// transfer writes into the ring, and the DSP reset out of its
// auto-initialising input, so that the next recording starts from an idle
// DSP.
TEST(ContinuousAcquisition, StoppingMasksTheChannelAndResetsTheDsp) {
  const struct {
    double version;
    std::uint8_t dma8, dma16;
    A mask;  // the channel's mask bit set
  } cases[] = {{3.02, 1, 8, {A::write, 0x0A, 5}}, {4.05, 1, 5, {A::write, 0xD4, 5}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.version);
    RecordingBus bus;
    useCardAt(0x220);
    answerAsIdleCard(bus);
    soundCard.dspVersion = c.version;
    soundCard.dma8 = c.dma8;
    soundCard.dma16 = c.dma16;
    ContinuousRecording recording;
    ASSERT_EQ(recording.start(1024, 22050), 0);
    ASSERT_TRUE(recording.running());
    bus.accesses.clear();
    recording.stop();
    EXPECT_FALSE(recording.running());
    ASSERT_FALSE(bus.accesses.empty());
    EXPECT_EQ(bus.accesses.front(), c.mask);
    EXPECT_EQ(bus.valuesWrittenTo(0x226), (std::vector<std::uint8_t>{1, 0}));
  }
}

// An idle card at 220h with DSP 4.05 and the channels 1 and 5: the ring on
// the 16-bit channel.
void useSixteenBitCard(RecordingBus& bus) {
  useCardAt(0x220);
  answerAsIdleCard(bus);
  soundCard.dspVersion = 4.05;
  soundCard.dma8 = 1;
  soundCard.dma16 = 5;
}

// A ring needs two samples to its block at least: a block of one is refused
// before the card is touched, one of two starts.
TEST(ContinuousAcquisition, BlocksOfTwoSamplesAndUpStart) {
  const struct {
    std::uint16_t count;
    int started;  // what start returns
  } cases[] = {{0, 1}, {1, 1}, {2, 0}, {3, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    RecordingBus bus;
    useSixteenBitCard(bus);
    ContinuousRecording recording;
    EXPECT_EQ(recording.start(c.count, 22050), c.started);
    EXPECT_EQ(recording.running(), c.started == 0);
    EXPECT_EQ(bus.accesses.empty(), c.started != 0);
    recording.stop();
  }
}

// The answers of the card while the 16-bit ring runs: the DMA status
// (terminal counts) and the bytes of the channel's address, read by read
// from the lists; past their ends no terminal count and the last two
// address bytes again. The address reads are counted; a thousand of them
// are taken as a poll that never ends.
void answerAsRunningRing(RecordingBus& bus, std::vector<std::uint8_t> status,
                         std::vector<std::uint8_t> address, std::size_t& addressReads) {
  const auto idle = bus.onRead;
  std::size_t statusReads = 0;
  bus.onRead = [=, &addressReads](std::uint16_t port) mutable -> std::uint8_t {
    if (port == 0xD0) return statusReads < status.size() ? status[statusReads++] : 0;
    if (port != 0xC4) return idle(port);
    if (++addressReads > 1000) throw std::runtime_error("the position read over and over");
    const std::size_t i = addressReads - 1;
    return i < address.size() ? address[i] : address[address.size() - 2 + i % 2];
  };
}

// The ring's position is read as two bytes while the card goes on writing:
// a reading whose bytes straddle a step of the high byte (07FFh, then
// 0800h) is not taken; the next one that agrees with the one before is.
// At 0801h words the first half of the ring (1024 words behind the block
// of 1024) is there and the block is complete.
TEST(ContinuousAcquisition, APositionReadAcrossAStepOfItsHighByteIsReadAgain) {
  RecordingBus bus;
  useSixteenBitCard(bus);
  allocateSampleBuffers(false);
  ContinuousRecording recording;
  ASSERT_EQ(recording.start(1024, 22050), 0);
  std::size_t reads = 0;
  answerAsRunningRing(bus, {}, {0xFF, 0x07, 0x00, 0x08, 0x01, 0x08}, reads);
  int result = -1;
  EXPECT_NO_THROW(result = recording.nextBlock());
  EXPECT_EQ(result, 0);
  EXPECT_EQ(reads, 6u) << "two readings that straddle, one that agrees";
  answerAsIdleCard(bus);
  recording.stop();
  freeSampleBuffers();
}

// A caller so late that the card has gone round the ring and into the half
// again: the recording is stopped (the DSP reset) and started afresh, and
// the next block, after the gap, is told as such.
TEST(ContinuousAcquisition, ACallerTooLateRestartsTheRecordingFromAResetDsp) {
  RecordingBus bus;
  useSixteenBitCard(bus);
  allocateSampleBuffers(false);
  ContinuousRecording recording;
  ASSERT_EQ(recording.start(1024, 22050), 0);
  bus.accesses.clear();
  std::size_t reads = 0;
  // A wrap and the ring's end; after the restart 0801h, the first half.
  answerAsRunningRing(bus, {0x02}, {0x00, 0x0C, 0x00, 0x0C, 0x01, 0x08}, reads);
  int result = -1;
  EXPECT_NO_THROW(result = recording.nextBlock());
  EXPECT_EQ(result, 2);
  EXPECT_EQ(bus.valuesWrittenTo(0x226), (std::vector<std::uint8_t>{1, 0}));
  EXPECT_TRUE(recording.running());
  answerAsIdleCard(bus);
  recording.stop();
  freeSampleBuffers();
}

}  // namespace
