/*
 * Runs one DMA input transfer on the 8-bit or 16-bit path, chosen by the DSP version, and polls
 * until it ends or the poll limit is reached. The outcome is left in the shared probing state.
 */
#include "setup/test_dma_transfer.h"

#include "platform/ports.h"
#include "setup/probing_state.h"
#include "soundcard/block_acquisition.h"
#include "soundcard/dsp_protocol.h"
#include "soundcard/sound_card_config.h"

static constexpr unsigned waitAfterTimeConstantMs = 10;

void testDmaTransfer(std::uint16_t count, std::uint16_t rate) {
  const bool eightBit = soundCard.dspVersion < 4.0;
  // On both paths the DMA channel is programmed before the DSP starts requesting data.
  if (eightBit) {
    programDma8(soundCard.dma8, probing.dmaPage, count);
    startDspInput8(count, rate, waitAfterTimeConstantMs);
  } else {
    programDma16(soundCard.dma16, probing.dmaPage, count);
    startDspInput16(count, rate);
  }
  probing.transferDone = 0;
  probing.pollCount = 0;
  // The second DMA controller counts its channels from 0, so channel 5 is read as 1.
  do {
    // Both reads acknowledge the DSP through its status port at terminal count.
    const std::uint16_t remaining =
        eightBit ? readDmaCount8(soundCard.dma8) : readDmaCount16(soundCard.dma16 - 4);
    delayMs(1);
    ++probing.pollCount;
    // The count runs down through 0 and stands at 0xFFFF at terminal count.
    if (remaining == 0xFFFF) probing.transferDone = 1;
  } while (!probing.transferDone && probing.pollCount < transferPollLimit);
}
