/*
 * Proves DMA channels by running a short transfer on each candidate. range.channel points at the
 * soundCard field that the transfer uses, so a candidate is written there before its test and the
 * final verdict afterwards.
 */
#include "korset/dma_channel_search.h"

#include "korset/beep.h"
#include "korset/blaster_variable.h"
#include "korset/probing_state.h"
#include "korset/result_table.h"
#include "korset/test_dma_transfer.h"
#include "soundcard/dsp_protocol.h"

static constexpr std::uint16_t testSamples = 1000;

std::uint8_t showGivenChannel(char letter, int row) {
  std::uint8_t channel = noDmaChannel;
  if (blasterDigit(probing.blaster, letter, channel))
    showSetTo(row, "%3d", channel);
  else
    showNotGiven(row);
  return channel;
}

static bool channelWorks(const DmaChannelRange& range, std::uint8_t channel) {
  *range.channel = channel;
  // Each test starts from a fresh reset, so a transfer that hung does not carry over into the next
  // one.
  resetDspProbing();
  testDmaTransfer(testSamples, range.rate);
  return probing.transferDone != 0;
}

int verifyDmaChannel(const DmaChannelRange& range) {
  probing.verifiedChannel = -1;
  const std::uint8_t given = *range.channel;
  // H3 with the range 5 to 7 skips both the test and the search, as 3 is not noDmaChannel either.
  if (given >= range.first && given <= range.last) {
    if (channelWorks(range, given)) {
      probing.verifiedChannel = given;
    } else {
      *range.channel = noDmaChannel;
      beep();
    }
  }
  if (*range.channel == noDmaChannel) {
    // There is no early exit: when 1 and 3 both work, 3 is kept.
    for (std::uint8_t channel = range.first; channel <= range.last; ++channel)
      if (channelWorks(range, channel)) probing.verifiedChannel = channel;
  }
  *range.channel = probing.verifiedChannel != -1
                       ? static_cast<std::uint8_t>(probing.verifiedChannel)
                       : noDmaChannel;
  return probing.verifiedChannel;
}
