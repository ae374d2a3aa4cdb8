#include "soundcard/card_capabilities.h"

#include <gtest/gtest.h>

#include "soundcard/sound_card_config.h"

namespace {

// The DSP version decides the path, the mixer chip, the level step and the
// fixed rate together; the boundaries sit at 3.00 and 4.00.
TEST(CardCapabilities, FollowTheDspVersion) {
  const struct {
    double version;
    bool sixteenBit;
    MixerChip mixer;
    int levelStep;
    std::uint16_t fixedRate;
  } cases[] = {
      {0.0, false, MixerChip::none, 4, 11025},  {2.01, false, MixerChip::none, 4, 11025},
      {2.99, false, MixerChip::none, 4, 11025}, {3.00, false, MixerChip::ct1345, 4, 0},
      {3.02, false, MixerChip::ct1345, 4, 0},   {3.99, false, MixerChip::ct1345, 4, 0},
      {4.00, true, MixerChip::ct1745, 2, 0},    {4.13, true, MixerChip::ct1745, 2, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.version);
    const CardCapabilities can = capabilitiesOf(c.version);
    EXPECT_EQ(can.sixteenBitPath, c.sixteenBit);
    EXPECT_EQ(can.mixer, c.mixer);
    EXPECT_EQ(can.levelStep, c.levelStep);
    EXPECT_EQ(can.fixedSampleRate, c.fixedRate);
  }
}

// The record's path is the 16-bit one only with a 16-bit channel; the mixer
// and its steps are always those of the version.
TEST(CardCapabilities, OfTheRecordNeedASixteenBitChannelForTheSixteenBitPath) {
  const struct {
    double version;
    std::uint8_t dma16;
    bool sixteenBit;
  } cases[] = {{2.01, 5, false}, {3.02, 5, false}, {4.05, 5, true}, {4.00, 7, true},
               {4.05, 8, false}, {4.05, 4, false}, {4.13, 0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.version << " " << int(c.dma16));
    soundCard = SoundCardConfig{};
    soundCard.dspVersion = c.version;
    soundCard.dma16 = c.dma16;
    EXPECT_EQ(cardCapabilities().sixteenBitPath, c.sixteenBit);
    EXPECT_EQ(cardCapabilities().mixer, capabilitiesOf(c.version).mixer);
    EXPECT_EQ(cardCapabilities().levelStep, capabilitiesOf(c.version).levelStep);
  }
}

}  // namespace
