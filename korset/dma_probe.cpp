#include "korset/dma_probe.h"

#include "korset/blaster_variable.h"
#include "korset/dsp_version_check.h"
#include "korset/probing.h"
#include "korset/setup_screens.h"
#include "platform/console.h"
#include "platform/ports.h"
#include "soundcard/card_capabilities.h"
#include "soundcard/dsp_protocol.h"
#include "soundcard/sound_card_config.h"

namespace {

constexpr std::uint16_t testSamples = 1000;
constexpr unsigned waitAfterTimeConstantMs = 10;
constexpr int eightBitOnlyRow = 22;

// The channels of a row and the rate of its test transfers.
struct DmaChannelRange {
  bool sixteenBit;
  std::uint8_t first;  // 0 or 5
  std::uint8_t last;   // 3 or 7
  std::uint16_t rate;
};

// The digit behind letter, shown with "%3d" in the row; noDmaChannel and
// "---" when the variable does not give it.
std::uint8_t showGivenChannel(char letter, int row) {
  std::uint8_t channel = noDmaChannel;
  if (blasterDigit(probing.blaster, letter, channel))
    showSetTo(row, "%3d", channel);
  else
    showNotGiven(row);
  return channel;
}

bool channelWorks(const DmaChannelRange& range, std::uint8_t channel) {
  resetDspProbing();
  testDmaTransfer({range.sixteenBit, channel}, testSamples, range.rate);
  return probing.transferDone != 0;
}

// A given channel inside the range is tested (a failure beeps and falls back
// to the search); without one every channel of the range is tried and the
// last that works counts. A given channel outside the range is neither
// tested nor searched for. Returns the verified channel, or noDmaChannel.
std::uint8_t verifyDmaChannel(const DmaChannelRange& range, std::uint8_t given) {
  probing.verifiedChannel = -1;
  std::uint8_t tried = given;
  if (given >= range.first && given <= range.last) {
    if (channelWorks(range, given)) {
      probing.verifiedChannel = given;
    } else {
      tried = noDmaChannel;
      beep();
    }
  }
  if (tried == noDmaChannel) {
    for (std::uint8_t channel = range.first; channel <= range.last; ++channel)
      if (channelWorks(range, channel)) probing.verifiedChannel = channel;
  }
  return probing.verifiedChannel != -1 ? static_cast<std::uint8_t>(probing.verifiedChannel)
                                       : noDmaChannel;
}

}  // namespace

void testDmaTransfer(TransferChannel channel, std::uint16_t count, std::uint16_t rate) {
  startBlockTransfer(channel, probing.dmaPage, count, rate, waitAfterTimeConstantMs);
  probing.transferDone = 0;
  probing.pollCount = 0;
  do {
    const std::uint16_t remaining = readTransferCount(channel);
    delayMs(1);
    ++probing.pollCount;
    if (remaining == 0xFFFF) probing.transferDone = 1;
  } while (!probing.transferDone && probing.pollCount < transferPollLimit);
}

void probeDma8() {
  soundCard.dma8 = showGivenChannel('D', dma8Row);
  soundCard.dma8 = verifyDmaChannel({false, 0, 3, 10000}, soundCard.dma8);
  if (soundCard.dma8 != noDmaChannel) {
    showRemark(dma8Row, " 8-bit DMA channel %u verified", static_cast<unsigned>(soundCard.dma8));
    return;
  }
  showRemark(dma8Row, "no 8-bit DMA channel found!");
  // Only a 16-bit card can do without an 8-bit channel.
  if (!capabilitiesOf(currentDspVersion()).sixteenBitPath) haltSetup();
}

void probeDma16() {
  soundCard.dma16 = showGivenChannel('H', dma16Row);
  // The version the DSP reports now is the one that goes to the file.
  soundCard.dspVersion = currentDspVersion();
  if (!capabilitiesOf(soundCard.dspVersion).sixteenBitPath) {
    showRemark(dma16Row, "not allowed according to DSP_version!");
    soundCard.dma16 = noDmaChannel;
    return;
  }
  soundCard.dma16 = verifyDmaChannel({true, 5, 7, 40000}, soundCard.dma16);
  if (soundCard.dma16 != noDmaChannel) {
    showRemark(dma16Row, "16-bit DMA channel %u verified", static_cast<unsigned>(soundCard.dma16));
    return;
  }
  showRemark(dma16Row, "no 16-bit DMA channel found!");
  consoleGoto(1, eightBitOnlyRow);
  consoleWrite("Soundcard can be operated with 8-bit resolution only!");
}
