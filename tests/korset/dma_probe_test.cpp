// Rows 8 and 9: the test transfer with its poll limit, the channel search
// and the verdicts.
#include "korset/dma_probe.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "korset/probing.h"
#include "soundcard/dsp_protocol.h"
#include "soundcard/sound_card_config.h"
#include "tests/korset/fake_card.h"
#include "tests/korset/probe_fixture.h"

namespace {

class DmaRows : public ProbeTest {
 protected:
  // Sets up what the DMA rows build on: a base port, a DSP that has been reset, a version and the
  // page of the test buffer. The accesses are cleared last, so that the counts in a test leave out
  // this reset.
  void useCard(FakeCard& card, double version) {
    soundCard.basePort = 0x220;
    resetDspProbing();
    soundCard.dspVersion = version;
    probing.reportedDspVersion = version;
    probing.dmaPage = 2;
    card.bus.accesses.clear();
  }
};

int delaysOf(const RecordingBus& bus, unsigned ms) {
  return static_cast<int>(
      std::count_if(bus.accesses.begin(), bus.accesses.end(),
                    [ms](const auto& a) { return a.kind == PortAccess::delay && a.ms == ms; }));
}

TEST_F(DmaRows, TransferThatNeverEndsGivesUpAfter200PollsOfOneMillisecond) {
  // No channel is in workingChannels, so both count bytes stay at 0x10 and the count never reaches
  // 0xFFFF.
  FakeCard card(0x220, 3, 2);
  useCard(card, 3.02);
  testDmaTransfer({false, 2}, 1000, 10000);
  EXPECT_EQ(probing.transferDone, 0);
  EXPECT_EQ(probing.pollCount, 200);
  EXPECT_EQ(delaysOf(card.bus, 1), 200);
  EXPECT_EQ(card.bus.readsOf(0x05), 400);  // low and high byte of each poll
}

TEST_F(DmaRows, EightBitTransferOnTheWorkingChannelEndsAtTerminalCount) {
  FakeCard card(0x220, 3, 2);
  card.workingChannels = {1};
  useCard(card, 3.02);
  testDmaTransfer({false, 1}, 1000, 10000);
  EXPECT_EQ(probing.transferDone, 1);
  // The fake card completes a transfer at once, so the first poll already reads 0xFFFF.
  EXPECT_EQ(probing.pollCount, 1);
  // 0x83 is the page register of channel 1; the 2 is the dmaPage that useCard set.
  EXPECT_EQ(card.bus.valuesWrittenTo(0x83), std::vector<std::uint8_t>{2});  // the test page
  EXPECT_EQ(delaysOf(card.bus, 10), 1);   // after the time constant
  EXPECT_EQ(card.bus.readsOf(0x22E), 1);  // the acknowledge at terminal count
}

TEST_F(DmaRows, SixteenBitTransferTakesTheHighController) {
  FakeCard card(0x220, 4, 5);
  card.workingChannels = {5};
  useCard(card, 4.05);
  testDmaTransfer({true, 5}, 1000, 40000);
  EXPECT_EQ(probing.transferDone, 1);
  // 0x8B is the page register of channel 5, and 0xC6 below is its count port on the second
  // controller.
  EXPECT_EQ(card.bus.valuesWrittenTo(0x8B), std::vector<std::uint8_t>{2});
  EXPECT_GT(card.bus.readsOf(0xC6), 0);
}

struct Dma8Case {
  const char* name;
  const char* blaster;
  std::set<int> working;
  int dma8;         // afterwards
  const char* row;  // from column 23
  int beeps;
  int transfers;  // test transfers, each after a DSP reset
};

TEST_F(DmaRows, EightBitRowTestsTheGivenChannelOrSearchesAll) {
  const Dma8Case cases[] = {
      {"given and working", "D1", {1}, 1, "  1     │  8-bit DMA channel 1 verified", 0, 1},
      {"given and wrong", "D2", {1}, 1, "  2     │  8-bit DMA channel 1 verified", 1, 5},
      {"searched, last success counts",
       "",
       {1, 3},
       3,
       "---     │  8-bit DMA channel 3 verified",
       0,
       4},
      {"out of range: no test, no search",
       "D5",
       {1},
       8,
       "  5     │ no 8-bit DMA channel found!",
       0,
       0},
  };
  for (const auto& c : cases) {
    SetUp();
    FakeCard card(0x220, 4, 5);
    card.workingChannels = c.working;
    useCard(card, 4.05);
    probing.blaster = c.blaster;
    probeDma8();
    EXPECT_EQ(soundCard.dma8, c.dma8) << c.name;
    EXPECT_EQ(textFrom(23, 8), c.row) << c.name;
    EXPECT_EQ(card.bus.valuesWrittenTo(0x43).size(), static_cast<std::size_t>(c.beeps)) << c.name;
    // A failed transfer leaves the DSP busy: the next one starts from a reset
    // (a high and a low write to the reset port).
    EXPECT_EQ(card.bus.valuesWrittenTo(0x226).size(), static_cast<std::size_t>(2 * c.transfers))
        << c.name;
    // The row runs on the 8-bit path even on a 16-bit DSP, and leaves the
    // card's record its version.
    EXPECT_EQ(card.bus.valuesWrittenTo(0x8B).size(), 0u) << c.name;
    EXPECT_DOUBLE_EQ(soundCard.dspVersion, 4.05) << c.name;
  }
}

TEST_F(DmaRows, NoEightBitChannelHaltsBelowDspFourAndGoesOnAbove) {
  FakeCard old(0x220, 3, 2);
  useCard(old, 3.02);
  // A DSP below 4 has no 16-bit transfers to fall back on, so a card without an 8-bit channel is
  // of no use and the run ends with code 1.
  EXPECT_EQ(exitCodeOf([] { probeDma8(); }), 1);
  EXPECT_EQ(textFrom(33, 8), "no 8-bit DMA channel found!");
  EXPECT_EQ(textFrom(1, 24), "As this entry is essential the progam is halted");

  SetUp();
  FakeCard sixteen(0x220, 4, 5);
  useCard(sixteen, 4.05);
  // Called without exitCodeOf because the row has to return here: at 4.05 the 16-bit row can still
  // find a channel.
  probeDma8();
  EXPECT_EQ(soundCard.dma8, 8);
}

TEST_F(DmaRows, SixteenBitRowRestoresTheVersionAndFindsTheChannel) {
  FakeCard card(0x220, 4, 5);
  card.workingChannels = {6};
  useCard(card, 3.0);  // the record below what the DSP says
  probeDma16();
  // useCard put 3.0 into both the card's record and the reported version, so 4.05 can only come
  // from a new query to the DSP.
  EXPECT_DOUBLE_EQ(soundCard.dspVersion, 4.05);
  EXPECT_EQ(soundCard.dma16, 6);
  EXPECT_EQ(textFrom(23, 9), "---     │ 16-bit DMA channel 6 verified");
}

TEST_F(DmaRows, SixteenBitRowWithoutAWorkingChannelSaysEightBitsOnly) {
  FakeCard card(0x220, 4, 5);
  useCard(card, 3.0);
  probing.blaster = "H5";
  probeDma16();
  // Unlike a missing 8-bit channel on an old DSP, this does not halt: the row returns with 8 and a
  // warning, as 8-bit operation is still possible.
  EXPECT_EQ(soundCard.dma16, 8);
  EXPECT_EQ(textFrom(23, 9), "  5     │ no 16-bit DMA channel found!");
  EXPECT_EQ(textFrom(1, 22), "Soundcard can be operated with 8-bit resolution only!");
  EXPECT_EQ(card.bus.valuesWrittenTo(0x43).size(), 1u);  // the given channel failed
}

TEST_F(DmaRows, SixteenBitRowOnDspBelowFourIsNotAllowed) {
  FakeCard card(0x220, 3, 2);
  // Channel 5 would work and is also the given one, so the refusal rests on the version alone.
  card.workingChannels = {5};
  useCard(card, 3.02);
  probing.blaster = "H5";
  probeDma16();
  EXPECT_EQ(soundCard.dma16, 8);
  EXPECT_EQ(textFrom(33, 9), "not allowed according to DSP_version!");
  EXPECT_EQ(card.bus.readsOf(0xC6), 0);  // no test transfer
}

TEST_F(DmaRows, ADspSilentLaterKeepsTheVersionRowSevenShowed) {
  FakeCard card(0x220, 4, 5);
  card.workingChannels = {5};
  useCard(card, 3.0);
  probing.reportedDspVersion = 4.05;
  // With the query unanswered and 3.0 in the record, reportedDspVersion is the one place that
  // still holds 4.05. The 16-bit test then runs on that version and finds channel 5.
  card.answersVersion = false;
  probeDma16();
  EXPECT_DOUBLE_EQ(soundCard.dspVersion, 4.05);
  EXPECT_EQ(soundCard.dma16, 5);
}

}  // namespace
