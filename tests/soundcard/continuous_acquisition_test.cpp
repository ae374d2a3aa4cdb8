// The ring recording's ending, at the ports.
#include "soundcard/continuous_acquisition.h"

#include <gtest/gtest.h>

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
    useCardAt(0x220);
    answerAsIdleCard(bus);
    soundCard.dspVersion = 4.05;
    soundCard.dma8 = 1;
    soundCard.dma16 = 5;
    ContinuousRecording recording;
    EXPECT_EQ(recording.start(c.count, 22050), c.started);
    EXPECT_EQ(recording.running(), c.started == 0);
    EXPECT_EQ(bus.accesses.empty(), c.started != 0);
    recording.stop();
  }
}

}  // namespace
